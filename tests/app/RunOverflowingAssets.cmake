# Copies the shipped assets (ASSETS) to WORK, writes a number no double holds into FILE right
# after the first MARKER, and runs GAME with ARGS on the copy: the start must fail with exit 2 and
# an error line naming FILE, never an abort.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
file(READ "${WORK}/assets/${FILE}" text)
string(FIND "${text}" "${MARKER}" at)
if(at LESS 0)
  message(FATAL_ERROR "${FILE} has no ${MARKER}")
endif()
string(LENGTH "${MARKER}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${text}" 0 ${at} head)
string(SUBSTRING "${text}" ${at} -1 tail)
file(WRITE "${WORK}/assets/${FILE}" "${head}1e400, ${tail}")
execute_process(COMMAND ${LAUNCHER} ${GAME} --headless --frames 3 --prefs ${WORK}/prefs --assets ${WORK}/assets ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT "${rc}" STREQUAL "2")
  message(FATAL_ERROR "exit ${rc}, expected 2\n${out}${err}")
endif()
string(REPLACE "\n" " " flat "${out}${err}")
if(NOT flat MATCHES "${FILE}: not valid JSON: the number \"1e400\" is too large for a double")
  message(FATAL_ERROR "no error line naming ${FILE} and its number:\n${out}${err}")
endif()
