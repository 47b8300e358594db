target_sources(boroughs_game PRIVATE
  pool/game_pool.cpp
  pool/game_pool_manager.cpp
  pool/game_pool_object.cpp
  pool/game_pool_timer.cpp
)
