target_sources(boroughs_game PRIVATE
  network/potential_rail.cpp
  network/rail_drawer.cpp
  network/rail_trigger.cpp
)
