# Sources of the site's road segments, the road-works machines' counters and snow clearing.
target_sources(gw_site PRIVATE ${CMAKE_CURRENT_LIST_DIR}/road_works.cpp)
