#pragma once
// Whether a line has a bend worth drawing.
#include "game/network/lines_points.h"

namespace game {

class LinePointsHelper {
public:
    static constexpr float minimalRange = 0.25f;

    // True when the bend is more than minimalRange away from both the start and the
    // end. A line without a centre is drawn without its bend sprite.
    static bool IsHasCenter(const LinesPoints& linesPoints) {
        const float limit = minimalRange * minimalRange;
        const engine::Vec3 toStart = linesPoints.Center() - linesPoints.Start();
        const engine::Vec3 toEnd = linesPoints.Center() - linesPoints.End();
        return SqrLength(toStart) > limit && SqrLength(toEnd) > limit;
    }

private:
    static constexpr float SqrLength(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
};

}  // namespace game
