target_sources(boroughs_game PRIVATE
  network/buy_road_widget.cpp
  network/path_find_manager.cpp
  network/path_find_widget.cpp
  network/route_pricing.cpp
  network/world_anchored_ui.cpp
)
