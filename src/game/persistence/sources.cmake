target_sources(boroughs_game PRIVATE
  persistence/sqlite_db2.cpp
  persistence/db_value.cpp
  persistence/db_table.cpp
  persistence/writeable_db_table2.cpp
  persistence/user_table.cpp
  persistence/user_device_table.cpp
  persistence/user_area_table.cpp
  persistence/user_region_table.cpp
  persistence/user_connectors_table.cpp
  persistence/user_connections_table.cpp
  persistence/user_booster_table.cpp
  persistence/user_db_manager.cpp
)
