# A copy of the real content (CONTENT) in DATA with two faults put into the gameplay scene: a
# reference to an object that does not exist and a button wired to an operation that does not.
# `GAME --validate` must fail and name both, with the file and the place.
include(${CMAKE_CURRENT_LIST_DIR}/../content/real_copy.cmake)
gw_real_content_copy("${CONTENT}" "${DATA}")
file(READ "${CONTENT}/scenes/GamePlay.json" text)
foreach(fault "\"TimeText\": \"@HUD/TopBar/Time\"|\"TimeText\": \"@HUD/TopBar/Clock\""
              "\"call\": \"GamePlayScript.ShowRewardedAd\"|\"call\": \"GamePlayScript.ShowRewardedVideo\"")
  string(REPLACE "|" ";" pair "${fault}")
  list(GET pair 0 good)
  list(GET pair 1 bad)
  string(FIND "${text}" "${good}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the gameplay scene no longer holds ${good}: choose another fault to put in")
  endif()
  string(REPLACE "${good}" "${bad}" text "${text}")
endforeach()
file(WRITE "${DATA}/scenes/GamePlay.json" "${text}")
gw_expect_validation_fails(
  "${GAME}" "${DATA}"
  "scenes/GamePlay.json:/objects/[0-9]+/components/0/TimeText: expected a reference to an object of this scene, found \"@HUD/TopBar/Clock\", which names no object"
  "scenes/GamePlay.json:[^\n]*/onClick/0/call: expected an operation of GamePlayScript [^\n]*found \"GamePlayScript.ShowRewardedVideo\"")
