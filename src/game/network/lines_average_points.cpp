/*
 * Computes the start, bend and end of a line from two points. Calculate measures the direction,
 * updates the shared dragAngle from it, places a point at the full distance along that snapped
 * direction and lets TwoCalculatedPoints supply the bend and the end. Because dragAngle carries
 * over between calls, the result for the same two points can depend on the calls before it.
 */
#include "game/network/lines_average_points.h"

#include <climits>
#include <cmath>

#include "game/network/two_calculated_points.h"

namespace game {

int LinesAveragePoints::dragAngle = 0;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
// Beyond this distance from the start the first leg keeps its direction.
constexpr float kHysteresisDistance = 2.5f;

// Nearest integer, halves to even; non-finite or out-of-range values give INT_MIN.
int RoundHalfToEven(float value) {
    const double v = static_cast<double>(value);
    if (!std::isfinite(v)) return INT_MIN;
    double r = std::round(v);
    // std::round sends halves away from zero, so exact halves are redone as twice the rounded
    // half: 22.5 gives 2 * round(11.25) = 22, and 23.5 gives 2 * round(11.75) = 24.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    // Checked before the cast, because converting an out-of-range double to int is undefined.
    if (r < static_cast<double>(INT_MIN) || r > static_cast<double>(INT_MAX)) return INT_MIN;
    return static_cast<int>(r);
}

bool Within(float angle, float low, float high) { return angle >= low && angle <= high; }

}  // namespace

float LinesAveragePoints::DirectionAngle(engine::Vec3 startPoint, engine::Vec3 dragPoint) {
    const engine::Vec3 delta = dragPoint - startPoint;
    const float length = delta.Length();
    const engine::Vec3 n = length > 1e-5f ? delta * (1.f / length) : engine::Vec3{};

    const engine::Vec2 from{n.x, n.y};
    const engine::Vec2 axis{1.f, 0.f};
    float angle = 0.f;
    const float denominator = std::sqrt(from.SqrLength() * axis.SqrLength());
    if (denominator >= 1e-15f) {
        double cosine = static_cast<double>(engine::Vec2::Dot(from, axis) / denominator);
        // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
        if (cosine < -1.0) cosine = -1.0;
        if (cosine > 1.0) cosine = 1.0;
        angle = static_cast<float>(std::acos(cosine)) * kRadToDeg;
    }
    // acos only covers 0 to 180, so points below the start are mirrored: 60 degrees under the axis
    // becomes 300. A direction just under +x therefore comes out near 360, not 0.
    if (dragPoint.y < startPoint.y) angle = 360.f - angle;
    return angle;
}

LinesPoints LinesAveragePoints::Calculate(engine::Vec3 startPoint, engine::Vec3 dragPoint) {
    const float angle = DirectionAngle(startPoint, dragPoint);
    const engine::Vec2 start = startPoint.xy();
    const engine::Vec2 drag = dragPoint.xy();
    const float dist = engine::Vec2::Distance(start, drag);

    if (dist <= kHysteresisDistance) {
        dragAngle = FindClosest45Angle(angle);
    } else {
        // With 45 kept, an angle of 80 changes nothing (35 away), 89.5 snaps to 90 as close to a
        // compass direction, and 92 snaps to 90 as 47 away.
        if (IsCloseTo1Angle(angle)) dragAngle = FindClosest1Angle(angle);
        if (IsFarFrom45Angle(angle)) dragAngle = FindClosest45Angle(angle);
    }

    const float phi = static_cast<float>(dragAngle) * kDegToRad;
    const engine::Vec2 axisPoint{start.x + dist * std::cos(phi), start.y + dist * std::sin(phi)};
    const TwoCalculatedPoints points(start, drag, axisPoint, static_cast<float>(dragAngle));
    return LinesPoints(startPoint, engine::Vec3(points.firstPoint.x, points.firstPoint.y, 0.f),
                       engine::Vec3(points.secondPoint.x, points.secondPoint.y, 0.f));
}

int LinesAveragePoints::FindClosest45Angle(float angle) {
    const int k = RoundHalfToEven(angle);
    // The bounds sit halfway between directions, after rounding: 22.5 becomes 22 and gives 0,
    // while 67.5 becomes 68 and gives 90.
    if (k < 23) return 0;
    if (k <= 67) return 45;
    if (k <= 112) return 90;
    if (k <= 157) return 135;
    if (k <= 202) return 180;
    if (k <= 247) return 225;
    if (k <= 292) return 270;
    if (k <= 337) return 315;
    return 360;
}

bool LinesAveragePoints::IsFarFrom45Angle(float angle) {
    return std::fabs(angle - static_cast<float>(dragAngle)) >= 45.f;
}

int LinesAveragePoints::FindClosest1Angle(float angle) {
    if (Within(angle, 314.f, 316.f)) return 315;
    if (Within(angle, 269.f, 271.f)) return 270;
    if (Within(angle, 224.f, 226.f)) return 225;
    if (Within(angle, 179.f, 181.f)) return 180;
    if (Within(angle, 134.f, 136.f)) return 135;
    if (Within(angle, 89.f, 91.f)) return 90;
    if (Within(angle, 44.f, 46.f)) return 45;
    if (angle <= 1.f) return 0;
    if (angle >= 359.f) return 360;
    // Calculate does not get here, since it asks IsCloseTo1Angle first and that uses the same
    // bounds; this keeps dragAngle a multiple of 45.
    return RoundHalfToEven(angle);
}

bool LinesAveragePoints::IsCloseTo1Angle(float angle) {
    return angle <= 1.f || angle >= 359.f || Within(angle, 44.f, 46.f) ||
           Within(angle, 89.f, 91.f) || Within(angle, 134.f, 136.f) ||
           Within(angle, 179.f, 181.f) || Within(angle, 224.f, 226.f) ||
           Within(angle, 269.f, 271.f) || Within(angle, 314.f, 316.f);
}

}  // namespace game
