target_sources(boroughs_game PRIVATE
  core/game_settings.cpp
  core/level_formula.cpp
  core/upgrade_cost_calculator.cpp
  core/coin_converter.cpp
)
