#include "game/network/two_calculated_points.h"

#include <cmath>

namespace game {

namespace {

constexpr float kDegToRad = 0.017453292f;

engine::Vec2 Normalized(engine::Vec2 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : engine::Vec2{};
}

}  // namespace

TwoCalculatedPoints::TwoCalculatedPoints(engine::Vec2 start, engine::Vec2 drag,
                                         engine::Vec2 axisLine, float angle)
    : firstPoint(start), secondPoint(start) {
    const engine::Vec2 s = start;
    const engine::Vec2 d = drag;
    const engine::Vec2 a = axisLine;
    const float dx = d.x - s.x;
    const float dy = d.y - s.y;

    if (angle == 0.f || angle == 180.f || angle == 360.f) {
        // Horizontal first leg along the start's horizontal; the second leg meets the
        // end at 45 degrees.
        const float h = d.x >= s.x ? std::fabs(dy) : -std::fabs(dy);
        firstPoint = {d.x - h, a.y};
        secondPoint = d;
        return;
    }

    if (angle == 90.f || angle == 270.f) {
        // Vertical first leg; the bend sits |dx| short of the end's height.
        const bool crossed = (d.x > s.x && d.y < s.y) || (d.x < s.x && d.y > s.y);
        const float v = crossed ? -dx : dx;
        firstPoint = {a.x, d.y - v};
        secondPoint = d;
        return;
    }

    if (angle == 45.f || angle == 135.f || angle == 225.f || angle == 315.f) {
        // Diagonal first leg; the second leg is horizontal (first test) or vertical
        // (second test, which wins when both hold).
        const float radians = angle * kDegToRad;
        const engine::Vec2 u = Normalized({std::cos(radians), std::sin(radians)});
        const float sx = dx >= 0 ? 1.f : -1.f;
        const float sy = dy >= 0 ? 1.f : -1.f;
        engine::Vec2 b = s;
        float k = 0;
        if (angle == 45.f) {
            if (d.x > a.x) { b = s + u * dy; k = d.y - b.y; }
            if (d.y > a.y) { b = s + u * dx; k = d.x - b.x; }
        } else if (angle == 135.f) {
            if (d.x < a.x) { b = s + u * dy; k = d.y - b.y; }
            if (d.y > a.y) { b = s - u * dx; k = b.x - d.x; }
        } else if (angle == 225.f) {
            if (d.x < a.x) { b = s - u * dy; k = b.y - d.y; }
            if (d.y < a.y) { b = s - u * dx; k = b.x - d.x; }
        } else {  // 315
            if (d.x > a.x) { b = s - u * dy; k = b.y - d.y; }
            if (d.y < a.y) { b = s + u * dx; k = d.x - b.x; }
        }
        firstPoint = {b.x + sx * k, b.y + sy * k};
        secondPoint = d;
    }
}

}  // namespace game
