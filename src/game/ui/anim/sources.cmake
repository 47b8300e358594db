target_sources(boroughs_game PRIVATE
  ui/anim/add_key_animation.cpp
  ui/anim/animation_actions.cpp
  ui/anim/color_changer.cpp
  ui/anim/loading_animation.cpp
  ui/anim/open_url.cpp
)
