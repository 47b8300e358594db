target_sources(boroughs_game PRIVATE
  income/fly_coin.cpp
  income/fly_coins_widget.cpp
)
