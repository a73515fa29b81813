# Sources of the garage screen and the pro vehicles: the catalogue, its choices and purchases,
# the missions' vehicle kinds and the gameplay scene's free-or-pro choice.
target_sources(gw_garage PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/name_plate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pro_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pro_selection_finalizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/showroom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/turntable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_selection_script.cpp
)
