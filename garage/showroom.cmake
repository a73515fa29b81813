# Sources of the garage screen and the pro vehicles: the catalogue, its choices and purchases,
# the missions' vehicle kinds and the gameplay scene's free-or-pro choice.
target_sources(gw_garage PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/showroom.cpp
)
