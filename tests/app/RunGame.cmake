# Runs GAME with ARGS, its preferences in a fresh PREFS folder, and checks its exit code
# (EXPECT_EXIT) and that its output, standard output then standard error, matches EXPECT_MATCH.
file(REMOVE_RECURSE "${PREFS}")
execute_process(COMMAND ${GAME} ${ARGS} --prefs ${PREFS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(all "${out}${err}")
string(REPLACE "\n" " " flat "${all}")
if(NOT "${rc}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECT_EXIT}\n${all}")
endif()
if(NOT flat MATCHES "${EXPECT_MATCH}")
  message(FATAL_ERROR "output does not match \"${EXPECT_MATCH}\":\n${all}")
endif()
