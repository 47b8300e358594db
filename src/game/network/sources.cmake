target_sources(boroughs_game PRIVATE
  network/color_setter.cpp
  network/connector.cpp
  network/connector_color.cpp
  network/connectors_container.cpp
  network/drag_control.cpp
  network/lines_average_points.cpp
  network/reveal_stroke.cpp
  network/sorting_order_calculator.cpp
  network/two_calculated_points.cpp
  network/visual_station.cpp
)
