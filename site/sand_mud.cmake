# Sources of the site's sand loads, loose lumps and mud.
target_sources(gw_site PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sand_mud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sand_refs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sand_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bucket_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mud_script.cpp
)
