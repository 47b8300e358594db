#pragma once
// Small maths helpers for turning sprites along a line.
#include <cmath>

#include "engine/math.h"

namespace game {

class MathExt {
public:
    // Rotation (degrees, counter-clockwise about the axis out of the map) that turns
    // the x axis onto the vector.
    static float GetRotation(engine::Vec3 vector) {
        return std::atan2(vector.y, vector.x) * 57.29578f;
    }
};

}  // namespace game
