# Fails when a source outside the payment component (and outside its tests and benchmarks, which
# measure its insides) includes one of the component's private headers: only the headers directly in
# VAZUdoVAD/VAZUdoVAD/ are public.
#   cmake -DROOT=<source tree> -P CheckPublicHeaders.cmake
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)
string(REGEX REPLACE "/$" "" ROOT "${ROOT}")

# Top-level folders of the tree, without hidden ones and build trees (they hold a CMakeCache.txt).
file(GLOB entries LIST_DIRECTORIES true "${ROOT}/*")
set(sources)
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(NOT IS_DIRECTORY "${entry}" OR name MATCHES "^\\." OR EXISTS "${entry}/CMakeCache.txt"
     OR name STREQUAL "VAZUdoVAD")
    continue()
  endif()
  file(GLOB_RECURSE found "${entry}/*.h" "${entry}/*.hpp" "${entry}/*.cpp" "${entry}/*.cc" "${entry}/*.mm")
  list(APPEND sources ${found})
endforeach()

set(offenders)
foreach(f IN LISTS sources)
  file(RELATIVE_PATH rel "${ROOT}" "${f}")
  if(rel MATCHES "^(Tests|Benchmarks)/VAZUdoVAD/")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]VAZUdoVAD/VAZUdoVAD/[^\">]*/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offenders "${rel}: ${line}")
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Private payment-component headers included from outside the component:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources checked: only public payment-component headers are included")
