target_sources(boroughs_game PRIVATE
)
