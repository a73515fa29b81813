# A soak that fails (here: stopped early by a frame limit) leaves its replay in the folder it ran
# in, and the replay of that file ends on the world hash the soak reported (GAME, DIR).
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${GAME}" --headless --soak 20 --frames 600 --seed 9 --scene GamePlay
                WORKING_DIRECTORY "${DIR}" OUTPUT_VARIABLE soak ERROR_VARIABLE soakErrors)
message("${soak}${soakErrors}")
if(NOT soak MATCHES "soak: world hash (0x[0-9a-f]+)")
  message(FATAL_ERROR "the soak printed no world hash")
endif()
set(hash ${CMAKE_MATCH_1})
if(NOT soak MATCHES "soak: replay of this run: soak-9\\.gwreplay" OR NOT EXISTS "${DIR}/soak-9.gwreplay")
  message(FATAL_ERROR "the failed soak left no replay file")
endif()
execute_process(COMMAND "${GAME}" --headless --replay soak-9.gwreplay
                WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE code OUTPUT_VARIABLE replay ERROR_VARIABLE replayErrors)
message("${replay}${replayErrors}")
if(NOT replay MATCHES "replay soak-9\\.gwreplay: 600 frames, world hash ${hash}")
  message(FATAL_ERROR "the replay did not end on the soak's world hash ${hash}")
endif()
