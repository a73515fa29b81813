# Sources of the site's crates, parking bays, stones, checkpoints and hazards, pedestrians.
target_sources(gw_site PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loads.cpp)
