# The browser build (Emscripten, configured through emcmake by scripts/web.sh): the libraries come
# from BRINDLEMOOR_WEB_PREFIX, where scripts/web.sh installs them built for the browser, and the
# header-only ones are Debian's headers linked there.
set(BRINDLEMOOR_WEB_PREFIX "" CACHE PATH "Where the libraries built for the browser are installed")
# The suites that need no window, built to run under Node (folders below tests/).
set(BRINDLEMOOR_WEB_SUITES "puzzle;platform/core;platform/tasks;platform/tween;platform/crypto;data;platform/serial;platform/rx;platform/services"
    CACHE STRING "Test folders built for the browser build")
if(NOT IS_DIRECTORY "${BRINDLEMOOR_WEB_PREFIX}/include")
  message(FATAL_ERROR "BRINDLEMOOR_WEB_PREFIX (${BRINDLEMOOR_WEB_PREFIX}) holds no libraries: run scripts/web.sh build")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${BRINDLEMOOR_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BRINDLEMOOR_WEB_PREFIX}")

# Threads everywhere (the game's workers, the font thread, the saves); exceptions that unwind
# rather than abort; tail calls for the coroutines' symmetric transfer.
set(BRINDLEMOOR_WEB_FLAGS -pthread -fexceptions -mtail-call)
add_compile_options(${BRINDLEMOOR_WEB_FLAGS})
# Growing memory shared with threads is slower to read from JavaScript; the game rarely does. The
# pool holds every thread the game starts at once: a thread beyond it would only start once the
# browser's event loop runs, while its starter waits for it.
add_link_options(${BRINDLEMOOR_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sPTHREAD_POOL_SIZE=16)
# libc++ 13 lacks some of C++20: the headers in cmake/web/compat fill in what the game uses.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  set(compat "${CMAKE_CURRENT_LIST_DIR}/web/compat")
  add_compile_options("SHELL:-isystem ${compat}" "SHELL:-include ${compat}/LibcxxGaps.h")
endif()
# Programs (the tests) run under Node, which must not use its own fetch for the wasm file.
find_program(BRINDLEMOOR_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BRINDLEMOOR_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)

find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image's package asks for libpng even when it was built to write PNG files with its own code.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(GTest REQUIRED CONFIG)
# The static libraries under the names the desktop's shared ones have.
foreach(library SDL2 SDL2_mixer SDL2_ttf SDL2_image)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()

add_library(brindlemoor_web_json INTERFACE)
target_include_directories(brindlemoor_web_json SYSTEM INTERFACE "${BRINDLEMOOR_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json ALIAS brindlemoor_web_json)
add_library(CLI11::CLI11 ALIAS brindlemoor_web_json)
add_library(brindlemoor_web_fmt INTERFACE)
target_link_libraries(brindlemoor_web_fmt INTERFACE brindlemoor_web_json)
target_compile_definitions(brindlemoor_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS brindlemoor_web_fmt)
add_library(brindlemoor_web_spdlog INTERFACE)
target_link_libraries(brindlemoor_web_spdlog INTERFACE brindlemoor_web_fmt)
target_compile_definitions(brindlemoor_web_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
add_library(spdlog::spdlog ALIAS brindlemoor_web_spdlog)

# brindlemoor_web_program(<target>): a test program that ends when its tests do and reads the real
# file system (the source tree's assets, its scratch folders).
function(brindlemoor_web_program target)
  target_link_options(${target} PRIVATE -sEXIT_RUNTIME=1 -sNODERAWFS=1)
endfunction()

# brindlemoor_web_page(<target>): the game as a page: the assets preloaded at /assets (where the game
# looks first, beside its program), the browser's database file system for the data folder, and
# the page's own script and HTML.
function(brindlemoor_web_page target)
  set(web "${PROJECT_SOURCE_DIR}/src/app/web")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .js)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--pre-js ${web}/page.js"
    -lidbfs.js -sINVOKE_RUN=1 -sEXIT_RUNTIME=0
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    # SDL's sound needs these JavaScript helpers (named in a file: their names start with "$").
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/page.js" "${web}/library-functions.json")
  # The page is ours rather than Emscripten's template (whose HTML minifier fails in Debian's 3.1.6).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${web}/index.html" "$<TARGET_FILE_DIR:${target}>/index.html")
endfunction()
