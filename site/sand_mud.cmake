# Sources of the site's sand loads, loose lumps and mud.
target_sources(gw_site PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sand_mud.cpp)
