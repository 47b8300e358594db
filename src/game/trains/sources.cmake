target_sources(boroughs_game PRIVATE
  trains/point_train.cpp
  trains/train.cpp
  trains/train_motor.cpp
  trains/train_profit.cpp
  trains/train_rotation.cpp
  trains/train_scale.cpp
  trains/train_sorting_order.cpp
  trains/train_stage.cpp
  trains/train_template.cpp
  trains/trains_parent.cpp
)
