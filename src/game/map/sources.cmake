target_sources(boroughs_game PRIVATE
  map/area.cpp
  map/map.cpp
  map/map_builder.cpp
  map/map_content.cpp
  map/map_validator.cpp
  map/region.cpp
  map/region_saver.cpp
  map/regions_container.cpp
)
