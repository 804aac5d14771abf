# Fails when a source outside the red-packet module includes one of its headers: the shell reaches it
# only through KVRedPaperProtocol (in KVCommonLibs) and its route. The module's own tests and benchmark
# and the app host (which points the module's server setting at its back end) may look inside.
#   cmake -DROOT=<source tree> -P CheckModuleSeam.cmake
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)
string(REGEX REPLACE "/$" "" ROOT "${ROOT}")

file(GLOB entries LIST_DIRECTORIES true "${ROOT}/*")
set(sources)
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(NOT IS_DIRECTORY "${entry}" OR name MATCHES "^\\." OR EXISTS "${entry}/CMakeCache.txt"
     OR name STREQUAL "KVRedPaper")
    continue()
  endif()
  file(GLOB_RECURSE found "${entry}/*.h" "${entry}/*.hpp" "${entry}/*.cpp" "${entry}/*.cc" "${entry}/*.mm")
  list(APPEND sources ${found})
endforeach()

set(offenders)
foreach(f IN LISTS sources)
  file(RELATIVE_PATH rel "${ROOT}" "${f}")
  if(rel MATCHES "^(Tests/KVRedPaper|Benchmarks/RedPaper|Apps/WalletHost)/")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]KVRedPaper/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offenders "${rel}: ${line}")
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Red-packet module headers included from outside the module:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources checked: the red-packet module is reached only through its protocol")
