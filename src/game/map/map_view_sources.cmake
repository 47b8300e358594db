target_sources(boroughs_game PRIVATE
  map/map_view.cpp
  network/station_view.cpp
)
