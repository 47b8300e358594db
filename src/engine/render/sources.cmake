target_sources(boroughs_engine PRIVATE
)
