#pragma once
// Keeps a UI element over a point of the map. After all movement of the frame (the
// camera's glide, pan and zoom included) it moves its rectangle so that its pivot sits
// where the main camera shows the point. Without a camera it stays where it is.
#include "engine/component.h"
#include "engine/math.h"

namespace game {

class MapAnchor : public engine::ComponentT<MapAnchor> {
public:
    // The map point to follow; its depth is ignored.
    engine::Vec3 worldPosition;

    // Sets the point and moves there at once.
    void SetWorldPosition(engine::Vec3 position);
    // Moves the rectangle over the point as the camera shows it now.
    void Follow();

    void LateUpdate() override { Follow(); }
};

}  // namespace game
