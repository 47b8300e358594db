target_sources(boroughs_game PRIVATE
  map/map_content.cpp
  map/map_validator.cpp
)
