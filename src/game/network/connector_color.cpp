/*
 * Converts line colours to and from text through one table indexed by the colour's numeric value,
 * so the table's order must match the enum's.
 */
#include "game/network/connector_color.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, kConnectorColorCount> kNames = {
    "Green", "Red", "Blue", "Orange", "Purple", "Brown", "Yellow", "DarkBlue", "Pink", "DarkGreen",
};

}  // namespace

std::string ConnectorColorName(ConnectorColor color) {
    const auto value = static_cast<int32_t>(color);
    if (value >= 0 && value < kConnectorColorCount) return std::string(kNames[value]);
    return std::to_string(value);
}

std::optional<ConnectorColor> ParseConnectorColor(std::string_view name) {
    for (int i = 0; i < kConnectorColorCount; ++i) {
        if (kNames[i] == name) return static_cast<ConnectorColor>(i);
    }
    // The numbers ConnectorColorName writes for out-of-range values, such as "12", are not parsed
    // back.
    return std::nullopt;
}

}  // namespace game
