# Helpers shared by every library, test and benchmark of the project.

set(WALLET_WARNINGS -Wall -Wextra)
# GCC 12 reports bounds and overflow warnings from inside std::string's own inlined copies at -O2
# (false positives of that release); they say nothing about our code, so they are off for it only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND WALLET_WARNINGS -Wno-stringop-overflow -Wno-array-bounds -Wno-restrict)
endif()

# The common standard headers, precompiled once per target.
set(WALLET_PCH_HEADERS
  <algorithm> <atomic> <chrono> <cstdint> <functional> <map> <memory> <mutex> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# wallet_library(NAME <target> [DIRS <dirs relative to the current source dir>] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library from every .cpp under the given folders (default: the current folder).
# The project root is the include root, so headers are included as "Platform/Foundation/Value.h".
function(wallet_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  # A sub-folder with a CMakeLists.txt of its own is another library: leave its sources to it.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(lists IN LISTS nested_lists)
    get_filename_component(nested_dir "${lists}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${WALLET_WARNINGS})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_precompile_headers(${ARG_NAME} PRIVATE ${WALLET_PCH_HEADERS})
endfunction()

# wallet_test(NAME <exe> DIR <folder under Tests/> LIBS ...)
# One GoogleTest executable per library, registered with CTest as one test.
function(wallet_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Tests/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_compile_options(${ARG_NAME} PRIVATE ${WALLET_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gmock_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    WALLET_RESOURCES_DIR="${WALLET_RESOURCES_DIR}"
    WALLET_TEST_OUTPUT_DIR="${WALLET_TEST_OUTPUT_DIR}"
    WALLET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(${ARG_NAME} PRIVATE ${WALLET_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_color=no)
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 900
    ENVIRONMENT "WALLET_RESOURCES_DIR=${WALLET_RESOURCES_DIR};WALLET_TEST_OUTPUT_DIR=${WALLET_TEST_OUTPUT_DIR}")
endfunction()

# wallet_benchmark(NAME <exe> SOURCES ... LIBS ...)
function(wallet_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${WALLET_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
