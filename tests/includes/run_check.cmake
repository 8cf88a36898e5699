# The include check fails on a tree with one include against each arrow, naming all four.
execute_process(COMMAND ${PYTHON} ${CHECK} ${TREE} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}: ${out}${err}")
endif()
foreach(want "engine/core/reaches_platform.h:3" "platform/reaches_level.h:4"
        "vehicles/reaches_frontend.h:3" "level/reaches_app.h:4")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${want}\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "expected 4 reports, got ${n}:\n${out}")
endif()
