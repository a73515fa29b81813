# A copy of the real content (CONTENT) in DATA whose gameplay scene gains an object showing a
# glTF model (MODEL) cut off half way. `GAME --validate` must fail naming the file and the object.
include(${CMAKE_CURRENT_LIST_DIR}/real_copy.cmake)
gw_real_content_copy("${CONTENT}" "${DATA}")
file(READ "${MODEL}" model)
string(LENGTH "${model}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${model}" 0 ${half} model)
file(WRITE "${DATA}/props/hut.gltf" "${model}")

set(first "\"objects\": [")
file(READ "${CONTENT}/scenes/GamePlay.json" text)
string(FIND "${text}" "${first}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the gameplay scene no longer holds ${first}: put the object in another way")
endif()
string(REPLACE "${first}"
       "${first}{\"name\": \"Hut\", \"components\": [{\"type\": \"MeshFilter\", \"mesh\": \"props/hut.gltf\"}]},"
       text "${text}")
file(WRITE "${DATA}/scenes/GamePlay.json" "${text}")

gw_expect_validation_fails("${GAME}" "${DATA}"
  "props/hut.gltf: expected a glTF model that loads, found [^\n]*parse error"
  "scenes/GamePlay.json:/objects/0/components/0/mesh: expected a glTF model that loads, found \"props/hut.gltf\" \\(MeshFilter on 'Hut'\\), which does not")
