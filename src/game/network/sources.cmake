target_sources(boroughs_game PRIVATE
  network/connector_color.cpp
  network/lines_average_points.cpp
  network/reveal_stroke.cpp
  network/sorting_order_calculator.cpp
  network/two_calculated_points.cpp
)
