#pragma once
// A 2D affine map (linear part and offset): an object's local plane to the world, or the
// world to screen pixels. Composes exactly, so a whole shape is mapped with one matrix.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

struct Affine2 {
    // p' = ex * p.x + ey * p.y + origin
    Vec2 ex{1, 0}, ey{0, 1}, origin;

    Vec2 operator()(Vec2 p) const { return ex * p.x + ey * p.y + origin; }
    // this ∘ other: first `other`, then this.
    Affine2 operator*(const Affine2& o) const {
        return {Linear(o.ex), Linear(o.ey), (*this)(o.origin)};
    }
    Vec2 Linear(Vec2 v) const { return ex * v.x + ey * v.y; }
    float Determinant() const { return ex.x * ey.y - ex.y * ey.x; }
    // The largest stretch of a unit length (for round shapes and line widths).
    float MaxScale() const { return std::max(ex.Length(), ey.Length()); }

    // The object's local plane (z ignored) to world.
    static Affine2 OfObject(const GameObject& o) {
        Vec2 base = o.TransformPoint({0, 0, 0}).xy();
        return {o.TransformPoint({1, 0, 0}).xy() - base, o.TransformPoint({0, 1, 0}).xy() - base,
                base};
    }
};

}  // namespace engine
