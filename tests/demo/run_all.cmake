# The whole game by the autopilot (GAME, DATA): every mission won from a fresh store, and the
# store then holds "T_Levels" = 20 and the cash of twenty wins plus every coin picked up.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --headless --data-dir "${DATA}" --demo all
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0 OR NOT out MATCHES "demo: 20 of 20 missions won")
  message(FATAL_ERROR "not every mission was won (exit code ${code})")
endif()
file(WRITE "${DATA}/check.gw" "expect.pref.int T_Levels 20\nprint.prefs\n")
execute_process(COMMAND "${GAME}" --headless --data-dir "${DATA}" --scene Opening --script "${DATA}/check.gw"
                RESULT_VARIABLE code OUTPUT_VARIABLE prefs ERROR_VARIABLE err)
message("${prefs}${err}")
set(expected 50000)
string(REGEX MATCHALL "won with [0-9]+ : [0-9]+ left, [0-9]+ coins?" wins "${out}")
foreach(win IN LISTS wins)
  string(REGEX MATCH "([0-9]+) coins?$" coins "${win}")
  math(EXPR expected "${expected} + ${CMAKE_MATCH_1}")
endforeach()
string(REGEX MATCH "\"Cash\" int ([0-9]+)" cash "${prefs}")
if(NOT code EQUAL 0 OR NOT CMAKE_MATCH_1 EQUAL expected)
  message(FATAL_ERROR "the store should hold T_Levels 20 and Cash ${expected} (twenty wins and the coins)")
endif()
