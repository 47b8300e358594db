#pragma once
// The ten line colours. A rail only ever joins stations of the same colour; the
// colour also picks the line's block of drawing orders.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ConnectorColor : int32_t {
    Green = 0,
    Red = 1,
    Blue = 2,
    Orange = 3,
    Purple = 4,
    Brown = 5,
    Yellow = 6,
    DarkBlue = 7,
    Pink = 8,
    DarkGreen = 9,
};

inline constexpr int kConnectorColorCount = 10;

// The colour index used for drawing-order bands: the colour value + 1 (1 to 10).
constexpr int ConnectorColorIndex(ConnectorColor color) {
    return static_cast<int>(color) + 1;
}

// The colour's name as written in the map content and the state dump ("DarkBlue").
// A value outside the ten colours is written as its number.
std::string ConnectorColorName(ConnectorColor color);

// The colour with exactly this name (case matters); nullopt for anything else.
std::optional<ConnectorColor> ParseConnectorColor(std::string_view name);

}  // namespace game
