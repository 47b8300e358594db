target_sources(boroughs_game PRIVATE
  map/buy_map_part_button.cpp
  map/buy_region_button.cpp
  map/map_anchor.cpp
  map/map_parts_builder.cpp
  map/map_parts_widget.cpp
  map/open_region_widget.cpp
)
