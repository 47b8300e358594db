target_sources(boroughs_game PRIVATE
  ui/base_window.cpp
  ui/canvas_fitter.cpp
  ui/canvas_helper_reverser.cpp
  ui/game_window.cpp
  ui/loading_screen.cpp
  ui/localized_text.cpp
  ui/multiline_text.cpp
  ui/player_data_widget.cpp
  ui/ui_kit.cpp
  ui/window_manager.cpp
)
