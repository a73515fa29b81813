# Helpers of the scripts that validate a damaged copy of the real content: laying out the copy
# (scenes copied to edit, the rest linked) and checking that validation fails with given lines.

# DATA becomes a copy of CONTENT: its scenes as files of their own, every other entry a link.
function(gw_real_content_copy content data)
  file(REMOVE_RECURSE "${data}")
  file(MAKE_DIRECTORY "${data}/scenes")
  foreach(entry templates models fonts demo ads.cfg build.json)
    file(CREATE_LINK "${content}/${entry}" "${data}/${entry}" SYMBOLIC)
  endforeach()
  file(GLOB scenes "${content}/scenes/*.json")
  file(COPY ${scenes} DESTINATION "${data}/scenes")
endfunction()

# `game --validate --content data` must exit 1 and its errors match every further argument.
function(gw_expect_validation_fails game data)
  execute_process(COMMAND "${game}" --validate --content "${data}" RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "exit code ${code}, expected 1")
  endif()
  foreach(expected ${ARGN})
    if(NOT "${err}" MATCHES "${expected}")
      message(FATAL_ERROR "validation did not report: ${expected}")
    endif()
  endforeach()
endfunction()
