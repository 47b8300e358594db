target_sources(boroughs_game PRIVATE
  services/ads_manager.cpp
  services/rewarded_video_service.cpp
)
