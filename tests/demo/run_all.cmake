# The whole game by the autopilot (GAME, DATA): every mission won from a fresh store, and the
# store then holds "T_Levels" = 20 and at least the cash of twenty wins.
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
string(REGEX MATCH "\"Cash\" int ([0-9]+)" cash "${prefs}")
if(NOT code EQUAL 0 OR CMAKE_MATCH_1 LESS 50000)
  message(FATAL_ERROR "the store does not hold T_Levels 20 and the cash of twenty wins")
endif()
