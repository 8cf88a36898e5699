# Runs one script twice, each time in an empty data directory at the same frame time, and
# checks that both runs end in the same state digest.
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/${run})
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${EXE} --headless --quiet --data-dir ${WORK}/${run}
                          --script ${SCRIPT}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} failed (exit ${rc}):\n${err}")
  endif()
  string(REGEX MATCH "state digest: [0-9a-f]+ [^\n]*" digest${run} "${err}")
  if(digest${run} STREQUAL "")
    message(FATAL_ERROR "run ${run} of ${SCRIPT} printed no state digest:\n${err}")
  endif()
endforeach()
if(NOT digest1 STREQUAL digest2)
  message(FATAL_ERROR "${SCRIPT}: the runs differ:\n  ${digest1}\n  ${digest2}")
endif()
message(STATUS "${SCRIPT}: ${digest1}")
