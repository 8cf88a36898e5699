# Shared start of the scenario runners: an empty data directory in WORK, and in `extra` the flags
# of a first line "# flags: ..." of SCRIPT (for example "# flags: --ads").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra "")
if(first_line MATCHES "^# flags: (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
