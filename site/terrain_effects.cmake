# Sources of the site's terrain stamping, mesh shaping and the site effects.
target_sources(gw_site PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/terrain_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terrain_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terrain_collider_sync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
)
