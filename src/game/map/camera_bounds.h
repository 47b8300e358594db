#pragma once
// The rectangle the camera's centre may travel in while the player pans and zooms (the
// map's camera bounds). An empty rectangle leaves the camera free.
#include <algorithm>

#include "engine/math.h"

namespace game {

struct CameraBounds {
    engine::Vec2 min;
    engine::Vec2 max;

    bool IsSet() const { return min.x < max.x && min.y < max.y; }
    engine::Vec2 Clamp(engine::Vec2 p) const {
        if (!IsSet()) return p;
        return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
    }
};

}  // namespace game
