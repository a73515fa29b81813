# Sources of the site's terrain stamping, mesh shaping and the site effects.
target_sources(gw_site PRIVATE ${CMAKE_CURRENT_LIST_DIR}/terrain_effects.cpp)
