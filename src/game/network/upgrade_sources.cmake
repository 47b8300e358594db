target_sources(boroughs_game PRIVATE
  network/upgrade_station_builder.cpp
  network/upgrade_station_rules.cpp
  network/upgrade_station_widget.cpp
)
