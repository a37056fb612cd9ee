# Build helpers shared by every folder of the project.

set(BRINDLEMOOR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(BRINDLEMOOR_WERROR)
  list(APPEND BRINDLEMOOR_WARNINGS -Werror)
endif()
# A unity build compiles the .cpp files as if they were headers of one file, so g++ takes the
# anonymous types in coroutine frames for types shared between files and warns of their linkage.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND BRINDLEMOOR_WARNINGS -Wno-subobject-linkage)
endif()

if(BRINDLEMOOR_SANITIZE AND BRINDLEMOOR_TSAN)
  message(FATAL_ERROR "BRINDLEMOOR_SANITIZE and BRINDLEMOOR_TSAN cannot be combined")
endif()
# Sanitizer builds compile at -O1, as the sanitizers advise (a third faster to compile than -O2,
# with their checks intact), and keep only the line tables of the debug information, which is all
# their reports read; both come after the build type's own -O2 -g and so replace them.
if(BRINDLEMOOR_SANITIZE OR BRINDLEMOOR_TSAN)
  add_compile_options(-O1 -g1)
endif()
if(BRINDLEMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(BRINDLEMOOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds every folder below DIR that has a CMakeLists.txt, at any depth (so src/platform/<layer>
# and tests/data/prefs are found without a list to keep).
function(brindlemoor_add_subdirectories dir)
  set(root "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${root}")
    return()
  endif()
  file(GLOB_RECURSE list_files CONFIGURE_DEPENDS "${root}/CMakeLists.txt")
  list(SORT list_files)
  foreach(list_file IN LISTS list_files)
    get_filename_component(folder "${list_file}" DIRECTORY)
    file(RELATIVE_PATH binary_dir "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}")
    add_subdirectory("${folder}" "${CMAKE_CURRENT_BINARY_DIR}/${binary_dir}")
  endforeach()
endfunction()

# The .cpp files below the current folder, leaving out subfolders that are projects of their own
# (they have a CMakeLists.txt), so tests/data and tests/data/prefs make two test programs.
function(brindlemoor_own_sources out_var)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS nested)
    get_filename_component(nested_dir "${list_file}" DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# brindlemoor_library(<target> [DEPS <targets...>])
# A static library of the .cpp files of the current folder and of its subfolders that have no
# CMakeLists.txt of their own.
# Headers are included from src/, as in "puzzle/Rules.h".
function(brindlemoor_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  brindlemoor_own_sources(sources)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${BRINDLEMOOR_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# brindlemoor_test(<target> [DEPS <targets...>] [THREADED])
# One GoogleTest executable of the .cpp files of the current folder, as brindlemoor_library takes them.
# THREADED: its code runs on more than one thread, so the ThreadSanitizer run takes it (its tests get
# the CTest label "threads" and the target `threaded_tests` builds it).
function(brindlemoor_test target)
  cmake_parse_arguments(ARG "THREADED" "" "DEPS" ${ARGN})
  brindlemoor_own_sources(sources)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${target} PRIVATE ${BRINDLEMOOR_WARNINGS})
  target_compile_definitions(${target} PRIVATE BRINDLEMOOR_ASSETS_DIR="${BRINDLEMOOR_ASSETS_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    brindlemoor_web_program(${target})
  endif()
  if(ARG_THREADED)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS threads)
    brindlemoor_threaded(${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# brindlemoor_threaded(<target>)
# Makes `threaded_tests` build <target>: the programs that the tests labelled "threads" run.
function(brindlemoor_threaded target)
  if(NOT TARGET threaded_tests)
    add_custom_target(threaded_tests)
  endif()
  add_dependencies(threaded_tests ${target})
endfunction()

# brindlemoor_executable(<target> SOURCES <files...> [DEPS <targets...>])
function(brindlemoor_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${BRINDLEMOOR_WARNINGS})
  target_compile_definitions(${target} PRIVATE BRINDLEMOOR_ASSETS_DIR="${BRINDLEMOOR_ASSETS_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# brindlemoor_forbid_links(<target> PATTERN <regex>)
# Fails the configuration when <target> links, directly or through any dependency, a target whose
# name matches <regex>. Keeps the layers pointing one way (the headless runtime links no SDL and
# none of the game's kit). Call it once every target exists.
function(brindlemoor_forbid_links target)
  cmake_parse_arguments(ARG "" "PATTERN" "" ${ARGN})
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "${ARG_PATTERN}")
        message(FATAL_ERROR "${target} must not link ${link} (reached through ${current})")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()
