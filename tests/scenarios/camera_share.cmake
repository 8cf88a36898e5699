# Runs one walkthrough with the camera watch and checks that the driven machine's centre was in
# the middle 60 % of the screen in at least LEAST % of the driving frames; prints the figure.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_start.cmake)
execute_process(COMMAND ${EXE} --headless --quiet --camera-stats --data-dir ${WORK} ${extra}
                        --script ${SCRIPT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${rc}):\n${err}")
endif()
string(REGEX MATCH "camera: [^\n]*\\(([0-9.]+) %\\)" line "${err}")
if(line STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} printed no camera figure:\n${err}")
endif()
set(share ${CMAKE_MATCH_1})
if(share LESS ${LEAST})
  message(FATAL_ERROR "${SCRIPT}: ${line}; at least ${LEAST} % wanted")
endif()
message(STATUS "${SCRIPT}: ${line}")
