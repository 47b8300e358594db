target_sources(boroughs_game PRIVATE
  boosters/booster.cpp
  boosters/boosters_kinds.cpp
  boosters/boosters_ui.cpp
  boosters/boosters_panel_builder.cpp
)
