# Sources of the site's crates, parking bays, stones, checkpoints and hazards, pedestrians.
target_sources(gw_site PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crate_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/park_dwell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/park_bay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stones_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/character_script.cpp
)
