#pragma once
// The bend and end of a metro-style line whose first leg runs at a given compass angle.
#include "engine/math.h"

namespace game {

struct TwoCalculatedPoints {
    engine::Vec2 firstPoint;   // the bend
    engine::Vec2 secondPoint;  // the end

    // start: the line's start; drag: where it should end; axisLine: the point at the
    // drag's distance along the first leg; angle: the first leg's direction in degrees
    // (a multiple of 45 from 0 to 360). Any other angle leaves both points at the start.
    TwoCalculatedPoints(engine::Vec2 start, engine::Vec2 drag, engine::Vec2 axisLine, float angle);
};

}  // namespace game
