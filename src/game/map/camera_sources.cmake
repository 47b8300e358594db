target_sources(boroughs_game PRIVATE
  map/camera_corrector.cpp
  map/camera_pan.cpp
  map/camera_zoom.cpp
)
