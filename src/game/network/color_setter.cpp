/*
 * Turns a line colour into its settings entry by using the enum value as an index, which is
 * checked against the list's size first.
 */
#include "game/network/color_setter.h"

#include "engine/log.h"
#include "game/core/game_settings.h"

namespace game {

engine::Color ColorSetter::GetColor(ConnectorColor color) {
    const auto& colors = GameSettings::Instance().colors;
    const int i = static_cast<int>(color);
    if (i < 0 || i >= static_cast<int>(colors.size())) {
        engine::Log::Warning("No line colour for " + ConnectorColorName(color));
        return {};
    }
    return colors[static_cast<size_t>(i)];
}

}  // namespace game
