# Build helpers shared by every folder of the project.

set(BRINDLEMOOR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(BRINDLEMOOR_WERROR)
  list(APPEND BRINDLEMOOR_WARNINGS -Werror)
endif()

if(BRINDLEMOOR_SANITIZE AND BRINDLEMOOR_TSAN)
  message(FATAL_ERROR "BRINDLEMOOR_SANITIZE and BRINDLEMOOR_TSAN cannot be combined")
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

# brindlemoor_test(<target> [DEPS <targets...>])
# One GoogleTest executable of the .cpp files of the current folder, as brindlemoor_library takes them.
function(brindlemoor_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  brindlemoor_own_sources(sources)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${target} PRIVATE ${BRINDLEMOOR_WARNINGS})
  target_compile_definitions(${target} PRIVATE BRINDLEMOOR_ASSETS_DIR="${BRINDLEMOOR_ASSETS_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# brindlemoor_executable(<target> SOURCES <files...> [DEPS <targets...>])
function(brindlemoor_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${BRINDLEMOOR_WARNINGS})
  target_compile_definitions(${target} PRIVATE BRINDLEMOOR_ASSETS_DIR="${BRINDLEMOOR_ASSETS_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()
