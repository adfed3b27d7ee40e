# Records an autoplayed DAY in a window into a replay file, plays the file back headless, and
# checks that both runs end on the same results line and the same preference store. The store
# starts with the progress of an earlier day, so the replay must start from the recorded store.
# A copy of the file cut short must then be refused. The player's data folder is in the scratch
# folder, and the replays (given no --prefs) must leave nothing there.
#   cmake -DGAME=... [-DLAUNCHER=<emulator>] -DDAY=... -DWORK=<scratch folder> -P RunReplay.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(replay "${WORK}/day${DAY}.replay")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_DATA_HOME} "${WORK}/home/.local/share")
unset(ENV{CITYDAYS_PREFS_DIR})
set(player_store "${WORK}/home/.local/share/citydays")

function(run_game out_var expect_exit)
  execute_process(COMMAND ${launch} ${LAUNCHER} ${GAME} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT "${rc}" STREQUAL "${expect_exit}")
    message(FATAL_ERROR "${GAME} ${ARGN}: exit ${rc}, expected ${expect_exit}\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(line_of out_var text prefix)
  string(REGEX MATCH "(^|\n)${prefix}[^\n]*" found "${text}")
  string(STRIP "${found}" found)
  if(found STREQUAL "")
    message(FATAL_ERROR "no \"${prefix}\" line in:\n${text}")
  endif()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

run_game(seed 0 --headless --autoplay --day 1 --prefs "${WORK}/prefs")
# The window run loads the GL driver, whose allocations outlive it where the leak checker of a
# sanitizer build cannot name them (the desktop tests run without the leak check for the same
# reason); the headless runs keep it.
set(launch ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
run_game(recorded 0 --autoplay --day ${DAY} --record "${replay}" --size 320x180 --frames 100000 --prefs "${WORK}/prefs")
if(NOT recorded MATCHES "window: ")
  message(FATAL_ERROR "the recording did not run in a window:\n${recorded}")
endif()
line_of(recorded_results "${recorded}" "results: ")
line_of(recorded_prefs "${recorded}" "prefs: ")

set(launch)
run_game(replayed 0 --headless --replay "${replay}")
line_of(replayed_results "${replayed}" "results: ")
line_of(replayed_prefs "${replayed}" "prefs: ")
if(NOT replayed_results STREQUAL recorded_results OR NOT replayed_prefs STREQUAL recorded_prefs)
  message(FATAL_ERROR "the replay ended elsewhere:\n  recorded: ${recorded_results} | ${recorded_prefs}\n"
                      "  replayed: ${replayed_results} | ${replayed_prefs}")
endif()
if(NOT recorded_prefs MATCHES "cash=100 " OR NOT recorded_results MATCHES "^results: 任务完成 ")
  message(FATAL_ERROR "the recorded day did not win on top of day 1's cash: ${recorded_results} | ${recorded_prefs}")
endif()

file(READ "${replay}" text)
string(LENGTH "${text}" size)
math(EXPR half "${size} / 2")
string(SUBSTRING "${text}" 0 ${half} cut)
file(WRITE "${WORK}/cut.replay" "${cut}")
run_game(refused 2 --headless --replay "${WORK}/cut.replay")
if(NOT refused MATCHES "cut short")
  message(FATAL_ERROR "a cut file was not refused as cut short:\n${refused}")
endif()
if(EXISTS "${player_store}")
  message(FATAL_ERROR "a replay made ${player_store}, the player's data folder")
endif()
