# Sources of the site's road segments, the road-works machines' counters and snow clearing.
target_sources(gw_site PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/road_works.cpp
  ${CMAKE_CURRENT_LIST_DIR}/road_counters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/road_segments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snow_clean.cpp)
