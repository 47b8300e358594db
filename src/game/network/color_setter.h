#pragma once
// The line colours as the settings define them.
#include "engine/math.h"
#include "game/network/connector_color.h"

namespace game {

class ColorSetter {
public:
    // The entry of GameSettings::colors at the colour's value; white (with a warning)
    // when the settings list fewer colours.
    static engine::Color GetColor(ConnectorColor color);
};

}  // namespace game
