target_sources(boroughs_game PRIVATE
  localization/locale_service.cpp
  localization/localized_item.cpp
  localization/text_format.cpp
)
