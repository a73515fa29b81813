# Runs the game (GAME with ARGS, '|'-separated) and checks its exit code (EXIT_CODE) and that
# its output matches MATCH: `ctest` alone can check one or the other, not both.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${GAME}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}")
endif()
if(NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match: ${MATCH}")
endif()
