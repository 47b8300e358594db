target_sources(boroughs_game PRIVATE
  devtools/script.cpp
  devtools/script_runner.cpp
)
