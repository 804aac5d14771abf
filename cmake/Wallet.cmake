# Helpers shared by every library, test, benchmark and program of the project.
#
# Build cost is kept down by four means, each measured on a clean build:
# - one precompiled header for the libraries and one for the tests, each compiled once and reused by
#   every target of its kind (so the flags that reach the compiler are the same across targets);
# - tests carry line tables only (-g1): they are run, not stepped through;
# - sources are compiled in batches (unity build), so the heavy headers are parsed once a batch;
# - a fast linker (mold, else lld) where the toolchain has one.

include(CheckLinkerFlag)

set(WALLET_WARNINGS -Wall -Wextra)
# GCC 12 reports bounds and overflow warnings from inside std::string's own inlined copies at -O2
# (false positives of that release, more of them where a profile inlines more: see
# WALLET_ROAD_PROFILE); they say nothing about our code, so they are off for it only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND WALLET_WARNINGS -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds -Wno-restrict)
endif()
# The project's own code builds without a warning. CI turns this on, so a new warning fails the run
# there; it stays off by default, so another compiler's new warnings do not stop a developer's build.
# Library headers are outside it: imported targets' include folders are system folders.
option(WALLET_WERROR "Treat warnings in the project's own targets as errors" OFF)
if(WALLET_WERROR)
  list(APPEND WALLET_WARNINGS -Werror)
endif()

option(WALLET_UNITY_BUILD "Compile the sources of each target in batches (unity build)" ON)
set(WALLET_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")
set(WALLET_DEBUG_LEVEL "" CACHE STRING
  "Debug information of the libraries and programs (0, 1, 2 or 3); empty keeps the build type's")
set(WALLET_TEST_DEBUG_LEVEL 1 CACHE STRING
  "Debug information of the tests and their support libraries (0: none, 1: line tables)")
set(WALLET_FEATURES_DIR "${CMAKE_SOURCE_DIR}/Src")
set(WALLET_LINKER "auto" CACHE STRING "Linker: auto (mold, then lld, then the default), mold, lld or default")

# The linker: mold and lld link the large test programs several times faster than ld.bfd.
if(NOT WALLET_LINKER STREQUAL "default")
  set(candidates ${WALLET_LINKER})
  if(WALLET_LINKER STREQUAL "auto")
    set(candidates mold lld)
  endif()
  foreach(linker IN LISTS candidates)
    check_linker_flag(CXX "-fuse-ld=${linker}" WALLET_HAS_LINKER_${linker})
    if(WALLET_HAS_LINKER_${linker})
      add_link_options("-fuse-ld=${linker}")
      message(STATUS "Linking with ${linker}")
      break()
    endif()
  endforeach()
endif()

# Hardening of everything built here. Stack canaries in functions with arrays or address-taken
# locals (a few per cent at most), checked libc calls where the buffer size is known when optimising
# (_FORTIFY_SOURCE needs -O1 or more; it is redefined in case the toolchain sets another level), and a
# relocation table made read-only after loading (full RELRO with immediate binding) for every program.
# A sanitizer build (WALLET_SANITIZE) leaves out _FORTIFY_SOURCE: the sanitizer checks those calls
# itself, and the fortified wrappers would hide overflows from it.
set(WALLET_SANITIZE "" CACHE STRING
  "Sanitizers of every target, as for -fsanitize= (e.g. address,undefined); empty for none")
# WALLET_FUZZ (clang only) adds the libFuzzer programs of Tests/Fuzz and instruments every target for
# them, with the address and undefined-behaviour sanitizers unless WALLET_SANITIZE names others.
option(WALLET_FUZZ "Build the libFuzzer programs of Tests/Fuzz (needs clang)" OFF)
set(wallet_sanitizers "${WALLET_SANITIZE}")
if(WALLET_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WALLET_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(wallet_sanitizers STREQUAL "")
    set(wallet_sanitizers address,undefined)
  endif()
  string(APPEND wallet_sanitizers ",fuzzer-no-link")
endif()
add_compile_options(-fstack-protector-strong)
if(wallet_sanitizers STREQUAL "")
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
else()
  # Frame pointers keep the sanitizers' stack traces (taken at every allocation) fast and whole;
  # a run stops at the first undefined-behaviour report, so a finding fails its test.
  add_compile_options(-fsanitize=${wallet_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${wallet_sanitizers})
  # GCC's flow analysis misreads the sanitizers' instrumentation and reports "may be used
  # uninitialized" inside the standard library (std::regex, std::function) by the hundred.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
add_link_options(LINKER:-z,relro,-z,now)

# GCC optimises the code a request walks through (the client, its session and transport layers, the
# main loop's turn, the reply's decoding and the embedded server) from a profile of that road:
# cmake/RoadProfile.tar.xz, the counts of the request-road benchmark's two roads as
# scripts/road-profile.sh ran them. It keeps the road's hot paths together and its error paths apart,
# so the road touches fewer lines of code (it runs once a request, with the caches taken by the
# server's, the cipher's and curl's code in between). Code the profile did not run is optimised as
# without one (-fprofile-partial-training), and a function changed since the profile was made is too
# (GCC finds its counts no longer fit and passes them over). Only an optimised GCC build of the
# profile's GCC release, without sanitizers, reads it. The archive is unpacked into the build folder,
# in a folder named by its hash, so a new profile rebuilds what it guides.
option(WALLET_ROAD_PROFILE "Optimise with the request road's profile (cmake/RoadProfile.tar.xz)" ON)
set(WALLET_ROAD_PROFILE_ARCHIVE "${CMAKE_SOURCE_DIR}/cmake/RoadProfile.tar.xz")
set(WALLET_ROAD_PROFILE_GCC "12.2")
if(WALLET_ROAD_PROFILE AND wallet_sanitizers STREQUAL "" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL WALLET_ROAD_PROFILE_GCC
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS "${WALLET_ROAD_PROFILE_GCC}.999"
   AND EXISTS "${WALLET_ROAD_PROFILE_ARCHIVE}")
  file(SHA256 "${WALLET_ROAD_PROFILE_ARCHIVE}" profile_hash)
  string(SUBSTRING "${profile_hash}" 0 12 profile_hash)
  set(profile_dir "${CMAKE_BINARY_DIR}/road-profile-${profile_hash}")
  if(NOT EXISTS "${profile_dir}")
    file(GLOB old_profiles "${CMAKE_BINARY_DIR}/road-profile-*")
    if(old_profiles)
      file(REMOVE_RECURSE ${old_profiles})
    endif()
    file(ARCHIVE_EXTRACT INPUT "${WALLET_ROAD_PROFILE_ARCHIVE}" DESTINATION "${profile_dir}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${WALLET_ROAD_PROFILE_ARCHIVE}")
  # The profile's file names are the objects' paths inside the build folder that made it.
  add_compile_options("-fprofile-use=${profile_dir}" "-fprofile-prefix-path=${CMAKE_BINARY_DIR}"
    -fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch)
  # A function is found in the profile by its number in its file, not by a name made with the source
  # file's path: a checkout elsewhere (CI's) finds the counts of its file-local functions too.
  add_compile_options(--param=profile-func-internal-id=1)
  # -fprofile-use also turns on, for every file, the loop unrolling, peeling and cloning of -O3 and
  # more, which pay only where counts say where; code without counts would only grow, so they stay
  # as at -O2 (measured: the road gains as much without them).
  add_compile_options(-fno-unroll-loops -fno-peel-loops -fno-tracer -fno-predictive-commoning
    -fno-split-loops -fno-unswitch-loops -fno-gcse-after-reload -fno-ipa-cp-clone
    -fvect-cost-model=very-cheap)
  message(STATUS "Optimising with the request road's profile")
endif()

# Each function in a section of its own, so a program's linker can lay the hot ones out together
# (wallet_hot_code_order); without an order, the linker keeps them in the objects' order.
add_compile_options(-ffunction-sections)

# The common standard headers of every library and program.
set(WALLET_PCH_HEADERS
  <algorithm> <atomic> <chrono> <cstdint> <functional> <map> <memory> <mutex> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>)
# Tests add the test framework, the heaviest header each test source includes.
set(WALLET_TEST_PCH_HEADERS ${WALLET_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The two precompiled headers, made by two empty targets on first use. A target reuses one only while
# its flags match those it was made with (-Winvalid-pch, set by CMake, reports any mismatch), so every
# target goes through _wallet_common_settings.
function(_wallet_pch_target kind)
  if(kind STREQUAL "TEST")
    set(pch WalletTestPch)
    set(headers ${WALLET_TEST_PCH_HEADERS})
  else()
    set(pch WalletPch)
    set(headers ${WALLET_PCH_HEADERS})
  endif()
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT "${CMAKE_SOURCE_DIR}/cmake/WalletPch.cpp")
    _wallet_flags(${pch} ${kind})
    target_precompile_headers(${pch} PRIVATE ${headers})
    if(kind STREQUAL "TEST")
      target_link_libraries(${pch} PRIVATE GTest::gmock GTest::gtest)
    endif()
  endif()
  set(WALLET_PCH_TARGET ${pch} PARENT_SCOPE)
endfunction()

function(_wallet_flags target kind)
  target_compile_options(${target} PRIVATE ${WALLET_WARNINGS})
  if(kind STREQUAL "TEST")
    if(NOT WALLET_TEST_DEBUG_LEVEL STREQUAL "")
      target_compile_options(${target} PRIVATE -g${WALLET_TEST_DEBUG_LEVEL})
    endif()
  elseif(NOT WALLET_DEBUG_LEVEL STREQUAL "")
    target_compile_options(${target} PRIVATE -g${WALLET_DEBUG_LEVEL})
  endif()
endfunction()

# pkg-config packages built on glib (cairo, pango) or curl ask for -pthread when compiling, which only
# defines _REENTRANT (obsolete in glibc) but makes a precompiled header made without it unusable.
# Threads are linked through Threads::Threads, so the compile flag is dropped from imported targets.
function(_wallet_drop_pthread_cflag)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      get_target_property(imported ${lib} IMPORTED)
      get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
      if(imported AND options AND "-pthread" IN_LIST options)
        list(REMOVE_ITEM options -pthread)
        set_target_properties(${lib} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
      endif()
    endif()
  endforeach()
endfunction()

# Warnings, debug level, the shared precompiled header and the unity build of one target.
# kind: LIBRARY (libraries, programs, benchmarks) or TEST (test programs and test support).
# unity: ON to compile the target's sources in batches. In a batch every source but the first is an
# included file, so GCC's warning about types of anonymous namespaces inside other types (meant for
# headers) would flag every private implementation type: it is off for such targets.
function(_wallet_common_settings target kind unity)
  _wallet_flags(${target} ${kind})
  _wallet_pch_target(${kind})
  set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${WALLET_PCH_TARGET})
  if(WALLET_UNITY_BUILD AND unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WALLET_UNITY_BATCH_SIZE})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# wallet_library(NAME <target> [DIRS <dirs relative to the current source dir>] [SOURCES <files>]
#                [EXCLUDE <files>] [OBJECT] [TEST_SUPPORT] [UNITY | NO_UNITY]
#                [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library from every .cpp under the given folders (default: the current folder), or from
# the given SOURCES only. OBJECT makes an object library (its objects go into every program that links
# it directly); TEST_SUPPORT builds it with the tests' flags and precompiled header.
# The feature libraries (under Src/) and the libraries marked UNITY are unity builds: their sources
# must not clash in file-local names (anonymous namespaces, static functions, using-declarations);
# NO_UNITY opts a library out, SKIP_UNITY_BUILD_INCLUSION one source.
# The project root is the include root, so headers are included as "Platform/Foundation/Value.h".
function(wallet_library)
  cmake_parse_arguments(ARG "OBJECT;TEST_SUPPORT;UNITY;NO_UNITY" "NAME"
    "DIRS;SOURCES;EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  foreach(f IN LISTS ARG_SOURCES)
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND sources "${f}")
  endforeach()
  if(NOT ARG_SOURCES AND NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  foreach(d IN LISTS ARG_DIRS)
    cmake_path(ABSOLUTE_PATH d BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    string(REGEX REPLACE "/$" "" d "${d}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${d}/*.cpp")
    # A sub-folder with a CMakeLists.txt of its own is another library: leave its sources to it.
    file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS "${d}/*/CMakeLists.txt")
    foreach(lists IN LISTS nested_lists)
      cmake_path(GET lists PARENT_PATH nested_dir)
      set(kept)
      foreach(f IN LISTS found)
        cmake_path(IS_PREFIX nested_dir "${f}" NORMALIZE inside)
        if(NOT inside)
          list(APPEND kept "${f}")
        endif()
      endforeach()
      set(found ${kept})
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  foreach(f IN LISTS ARG_EXCLUDE)
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(REMOVE_ITEM sources "${f}")
  endforeach()
  list(REMOVE_DUPLICATES sources)
  if(ARG_OBJECT)
    add_library(${ARG_NAME} OBJECT ${sources})
  else()
    add_library(${ARG_NAME} STATIC ${sources})
  endif()
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  _wallet_drop_pthread_cflag(${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
  cmake_path(IS_PREFIX WALLET_FEATURES_DIR "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE is_feature)
  set(unity OFF)
  if((ARG_UNITY OR is_feature) AND NOT ARG_NO_UNITY)
    set(unity ON)
  endif()
  if(ARG_TEST_SUPPORT)
    _wallet_common_settings(${ARG_NAME} TEST ${unity})
  else()
    _wallet_common_settings(${ARG_NAME} LIBRARY ${unity})
  endif()
endfunction()

# wallet_first_libraries(<program>): the app host names first, among its needed libraries, those its
# start looks most symbols up in (most first), all of which it loads anyway. The loader looks each
# symbol up in every loaded library in load order (the program, its own needed libraries, then theirs)
# until one defines it: the host's eighty-odd libraries otherwise find libc's and the crypto library's
# symbols some thirty in, and the network library's dependencies' some seventy in. So ordered, its
# start runs half the symbol-lookup instructions (a `--help` run about a fifth less time). Libraries
# that define a symbol twice define the same thing (inline template copies, libm's and libc's old
# aliases), so no symbol binds to other code. A library this system lacks is left out; under a
# sanitizer, whose runtime must come first, the order is left alone.
set(WALLET_FIRST_LIBRARIES crypto c stdc++ sqlite3 glib-2.0 spdlog icuuc gnutls nettle cpp-httplib
  unistring gobject-2.0 ldap-2.5 soup-3.0 harfbuzz hogweed ssl mount X11 gio-2.0 pango-1.0 png16
  freetype cairo lber-2.5 simdjson gmp gssapi_krb5 pixman-1 jpeg selinux fontconfig zstd m gcc_s)
function(wallet_first_libraries target)
  if(NOT wallet_sanitizers STREQUAL "" OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  set(files)
  foreach(name IN LISTS WALLET_FIRST_LIBRARIES)
    # The run-time file by its shortest name (libc.so.6, not libc.so.6.x nor the libc.so script).
    file(GLOB found "/lib/${CMAKE_LIBRARY_ARCHITECTURE}/lib${name}.so.[0-9]*"
      "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/lib${name}.so.[0-9]*")
    set(shortest "")
    foreach(candidate IN LISTS found)
      string(LENGTH "${candidate}" length)
      string(LENGTH "${shortest}" shortestLength)
      if(shortest STREQUAL "" OR length LESS shortestLength)
        set(shortest "${candidate}")
      endif()
    endforeach()
    if(shortest)
      list(APPEND files "${shortest}")
    endif()
  endforeach()
  if(files)
    target_link_options(${target} BEFORE PRIVATE "LINKER:--push-state,--no-as-needed" ${files}
      "LINKER:--pop-state")
  endif()
endfunction()

# wallet_hot_code_order(<program>): lays out the code a request walks through (the client, its
# session and transport layers, the main loop's turn, and the embedded server's side) together, in
# the order of cmake/HotFunctions.txt (hottest first), so that road touches fewer lines and pages of
# code: it runs once a request, after the server's, the cipher's and curl's code have taken the
# caches, and its misses of the instruction cache were most of what it cost above raw libcurl. Only
# lld takes an order of functions (mold ignores one), so such a program links with lld when the
# system has it and keeps the default linker's layout otherwise. scripts/hot-functions.py remakes the
# list from a profile of that road; a name no longer defined is passed over.
set(WALLET_HOT_FUNCTIONS "${CMAKE_SOURCE_DIR}/cmake/HotFunctions.txt")
check_linker_flag(CXX "-fuse-ld=lld" WALLET_HAS_LINKER_lld)
function(wallet_hot_code_order target)
  if(NOT WALLET_HAS_LINKER_lld OR NOT wallet_sanitizers STREQUAL "" OR NOT EXISTS "${WALLET_HOT_FUNCTIONS}")
    return()
  endif()
  target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${WALLET_HOT_FUNCTIONS}"
    "LINKER:--no-warn-symbol-ordering")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${WALLET_HOT_FUNCTIONS}")
endfunction()

# wallet_program(NAME <exe> SOURCES ... LIBS ...): one of the project's programs (Apps/).
function(wallet_program)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  _wallet_drop_pthread_cflag(${ARG_LIBS})
  _wallet_common_settings(${ARG_NAME} LIBRARY OFF)
endfunction()

# wallet_module(NAME <module> SOURCES ... LIBS ... FOR <library> LOADER <source> DEFINE <macro>)
# A module that <library> loads with dlopen on first use, so that no program links LIBS: the module's
# sources see only their own narrow header, bind to nothing of the program's and are the only ones to
# link LIBS. <source> of <library> gets <macro> defined as the module's path in this build.
function(wallet_module)
  cmake_parse_arguments(ARG "" "NAME;FOR;LOADER;DEFINE" "SOURCES;LIBS" ${ARGN})
  add_library(${ARG_NAME} SHARED ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  # Every reference is bound here, so a module that needs the program's code fails to link. A
  # sanitizer's runtime lives in the program, so sanitized modules leave those references open.
  if(wallet_sanitizers STREQUAL "")
    target_link_options(${ARG_NAME} PRIVATE LINKER:--no-undefined)
  endif()
  _wallet_drop_pthread_cflag(${ARG_LIBS})
  _wallet_flags(${ARG_NAME} LIBRARY)
  set_property(SOURCE ${ARG_LOADER} APPEND PROPERTY
    COMPILE_DEFINITIONS "${ARG_DEFINE}=\"$<TARGET_FILE:${ARG_NAME}>\"")
  target_link_libraries(${ARG_FOR} PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(${ARG_FOR} ${ARG_NAME})
endfunction()

# The test programs that start no server, draw no pages and run in seconds under the sanitizers too:
# labelled "quick", they are the subset `ctest -L quick` (or `scripts/sanitize.sh -L quick`) runs.
set(WALLET_QUICK_TESTS
  PlatformFoundationTests PlatformInjectionTests PlatformTestingTests PlatformDeviceTests
  KVCommonLibsTests PlumoraCommonLibsTests SrcGlobalTests FuzzReplayTests WalletHostFrameTests)

# The longest test programs, as NAME:SHARDS: each runs as that many CTest tests (one shard of its test
# cases each), so on a machine of few cores the suite's wall time is not one program's.
set(WALLET_SHARDED_TESTS
  SrcApplicationTests:4)

# wallet_test(NAME <exe> DIR <folder under Tests/> LIBS ...)
# One GoogleTest executable per library, registered with CTest as one test. Its main() is always
# Platform/Testing/TestMain.cpp's (it binds the test thread to the main loop): that object is linked
# into every test program, so no main() of a library (gmock's, gtest's) can be picked by link order.
function(wallet_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Tests/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE PlatformTestMain ${ARG_LIBS} GTest::gmock GTest::gtest)
  _wallet_drop_pthread_cflag(${ARG_LIBS})
  target_compile_definitions(${ARG_NAME} PRIVATE
    WALLET_RESOURCES_DIR="${WALLET_RESOURCES_DIR}"
    WALLET_TEST_OUTPUT_DIR="${WALLET_TEST_OUTPUT_DIR}"
    WALLET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  _wallet_common_settings(${ARG_NAME} TEST ON)
  set(environment "WALLET_RESOURCES_DIR=${WALLET_RESOURCES_DIR};WALLET_TEST_OUTPUT_DIR=${WALLET_TEST_OUTPUT_DIR}")
  set(shards 1)
  foreach(entry IN LISTS WALLET_SHARDED_TESTS)
    if(entry MATCHES "^${ARG_NAME}:([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(shards GREATER 1)
    # One CTest test per shard of the same program (GoogleTest's own sharding: every test case runs in
    # exactly one shard), so `ctest -j` spreads a long program over the cores without another link.
    math(EXPR last "${shards} - 1")
    set(tests)
    foreach(index RANGE ${last})
      add_test(NAME ${ARG_NAME}.${index} COMMAND ${ARG_NAME} --gtest_color=no)
      set_tests_properties(${ARG_NAME}.${index} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${ARG_NAME}.${index})
    endforeach()
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_color=no)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${environment}")
    set(tests ${ARG_NAME})
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT 900)
  if(ARG_NAME IN_LIST WALLET_QUICK_TESTS)
    set_property(TEST ${tests} APPEND PROPERTY LABELS quick)
  endif()
endfunction()

# wallet_benchmark(NAME <exe> SOURCES ... LIBS ...)
function(wallet_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  _wallet_drop_pthread_cflag(${ARG_LIBS})
  _wallet_common_settings(${ARG_NAME} LIBRARY OFF)
  set_property(GLOBAL APPEND PROPERTY WALLET_BENCHMARKS ${ARG_NAME})
endfunction()
