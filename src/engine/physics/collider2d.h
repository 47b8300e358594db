#pragma once
// 2D collision areas on objects: circles and boxes in the object's plane, following the
// object's world position, rotation and scale. Triggers report overlaps (physics2d.h).
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Bounds2 {
    Vec2 min, max;
    bool Overlaps(const Bounds2& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A collider's shape in world space for this frame.
struct WorldShape2 {
    enum class Kind { Circle, Box } kind = Kind::Circle;
    Vec2 center;
    float radius = 0;     // circle
    Vec2 corners[4];      // box, in order around it
    Bounds2 bounds;
};

class Collider2D : public Component {
public:
    Vec2 offset;           // in the object's local units
    bool isTrigger = false;

    // The shape where the object is now.
    virtual WorldShape2 ComputeWorldShape() const = 0;
    bool OverlapPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;

    uint64_t serial() const { return _serial; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), offset(o.offset), isTrigger(o.isTrigger) {}

private:
    friend class Physics2D;
    uint64_t _serial = 0;
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;   // local units; scaled by the larger of the object's x and y scale
    WorldShape2 ComputeWorldShape() const override;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};       // local units
    WorldShape2 ComputeWorldShape() const override;
};

// Whether two world shapes touch or overlap.
bool ShapesOverlap(const WorldShape2& a, const WorldShape2& b);
bool ShapeContains(const WorldShape2& s, Vec2 p);

}  // namespace engine
