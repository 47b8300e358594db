#pragma once
// Metro-style geometry of every line in the network: two straight legs joined at one
// bend, the first leg at a multiple of 45 degrees from the start, the second closing
// the gap to the end. The first leg's direction is kept, with hysteresis, in one
// shared value, so a line that follows a moving finger keeps its shape until the
// finger clearly moves to another direction.
//
// Angles are degrees counter-clockwise from +x in the map plane (y up).
#include "engine/math.h"
#include "game/network/lines_points.h"

namespace game {

class LinesAveragePoints {
public:
    // Snapped direction of the first leg: 0, 45, ..., 315 or 360. Shared by every
    // computation in call order (candidate line, previews, rails); never reset.
    // Main thread only.
    static int dragAngle;

    // Start, bend and end of the line from startPoint to dragPoint. The start keeps
    // its depth; bend and end lie at depth 0. Updates dragAngle.
    static LinesPoints Calculate(engine::Vec3 startPoint, engine::Vec3 dragPoint);

    // Nearest compass direction (0 ... 360) of an angle rounded half to even.
    static int FindClosest45Angle(float angle);
    // True when the angle is 45 degrees or more from dragAngle (no wrap-around).
    static bool IsFarFrom45Angle(float angle);
    // The compass direction the angle is within 1 degree of; otherwise the angle
    // rounded half to even.
    static int FindClosest1Angle(float angle);
    // True when the angle is within 1 degree (bounds included) of a compass direction.
    static bool IsCloseTo1Angle(float angle);

    // Unsigned direction of dragPoint seen from startPoint, in [0, 360].
    static float DirectionAngle(engine::Vec3 startPoint, engine::Vec3 dragPoint);
};

}  // namespace game
