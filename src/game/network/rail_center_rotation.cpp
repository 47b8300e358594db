/*
 * Chooses the leg that the bend piece is turned along, then decides from the other leg whether the
 * piece has to be mirrored. Calculate uses Angle for both decisions.
 */
#include "game/network/rail_center_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "game/network/math_ext.h"

namespace game {

float RailCenterRotation::Angle(engine::Vec2 a, engine::Vec2 b) {
    const double lengths = std::sqrt(static_cast<double>(a.SqrLength()) * b.SqrLength());
    if (lengths < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double cosine = std::clamp(static_cast<double>(engine::Vec2::Dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29577951308232);
}

void RailCenterRotation::Calculate(engine::Vec3 start, engine::Vec3 center, engine::Vec3 end,
                                   engine::GameObject* centerTransform) {
    if (!centerTransform) return;
    const engine::Vec3 toStart = start - center;
    const engine::Vec3 toEnd = end - center;
    const float length = toStart.Length();
    const engine::Vec2 u = length > 1e-5f ? engine::Vec2{toStart.x / length, toStart.y / length} : engine::Vec2{};
    // Halves to even, as the default rounding mode does.
    const int alpha = static_cast<int>(std::nearbyint(Angle(u, {1, 0})));
    // The angle is unsigned, so a leg pointing down also reads as 90. One at 89.6 degrees rounds
    // to 90 and counts as aligned; one at 45 does not.
    const bool startAligned = alpha == 0 || alpha == 90 || alpha == 180;

    const engine::Vec3 along = startAligned ? toStart : toEnd;
    const engine::Vec3 other = startAligned ? toEnd : toStart;
    engine::Transform& t = centerTransform->transform;
    t.localRotation = MathExt::GetRotation(along);
    const float radians = t.localRotation * 0.017453292f;
    const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
    const engine::Vec2 w = other.xy();
    const bool flip = std::sqrt(w.SqrLength() * up.SqrLength()) < 1e-15f || Angle(w, up) < 90.f;
    // Starting from the absolute value keeps a repeated call from toggling the mirror.
    const float y = std::fabs(t.localScale.y);
    t.localScale.y = flip ? -y : y;
}

}  // namespace game
