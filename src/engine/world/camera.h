#pragma once
// The orthographic camera that shows the map. It looks down the view axis from its
// object's position; `orthographicSize` is half the visible height in world units, so
// the visible width follows the screen's aspect. World y points up, screen y down.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collider2d.h"
#include "engine/world/affine.h"

namespace engine {

class Camera : public ComponentT<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.85f, 0.91f, 0.95f, 1};

    // The first enabled camera of the running engine (in the order they were enabled).
    static Camera* main();

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The screen point on the z = 0 plane.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Affine2 WorldToScreenMap() const;
    // The world area the screen shows.
    Bounds2 ViewBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
