#pragma once
// Turns the bend piece of a rail so that its x axis runs along the leg that is axis
// aligned (or along the end leg when the start leg is diagonal) and its up axis points
// away from the other leg.
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class RailCenterRotation {
public:
    // Sets the object's rotation about the view axis; the half turn about its own x axis
    // that keeps the up axis away from the other leg is a mirrored y scale.
    static void Calculate(engine::Vec3 start, engine::Vec3 center, engine::Vec3 end, engine::GameObject* centerTransform);

    // Unsigned angle in degrees between two plane vectors; 0 when either is (nearly) zero.
    static float Angle(engine::Vec2 a, engine::Vec2 b);
};

}  // namespace game
