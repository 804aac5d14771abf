# Runs the host in an emptied home folder (a first launch every time) and fails when it fails.
# -DHOST=<program> -DHOME_DIR=<folder> -DARGS=<list of arguments>
file(REMOVE_RECURSE "${HOME_DIR}")
execute_process(COMMAND "${HOST}" --home "${HOME_DIR}" ${ARGS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "WalletHost ${ARGS} failed: ${result}")
endif()
