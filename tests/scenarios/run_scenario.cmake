# Runs one scenario script in an empty data directory, so no run sees another's store.
# A first line "# flags: ..." adds those flags to the run.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_start.cmake)
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK} ${extra} --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
# A companion NAME.after-restart runs next as a new process on the same data directory: what
# must survive a restart of the game.
string(REGEX REPLACE "\\.gw$" ".after-restart" AFTER ${SCRIPT})
if(EXISTS ${AFTER})
  execute_process(COMMAND ${EXE} --headless --data-dir ${WORK} --script ${AFTER}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${AFTER} failed (exit ${rc})")
  endif()
endif()
