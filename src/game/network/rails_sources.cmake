target_sources(boroughs_game PRIVATE
  network/mask.cpp
  network/mask_creator.cpp
  network/masking_enumerator.cpp
  network/masks_pool.cpp
  network/rail.cpp
  network/rail_builder.cpp
  network/rail_center_rotation.cpp
  network/rail_color.cpp
  network/rail_line.cpp
  network/rail_network_builder.cpp
)
