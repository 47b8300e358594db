#pragma once
// One-finger (mouse) panning of the map camera. Sits on the camera's object and moves
// it by every free drag the input system reports, so the map point under the finger
// stays under the finger; the camera's centre is kept inside `bounds`. Switching the
// component off (as the start-up glide does) ignores drags until it is switched on.
#include "engine/component.h"
#include "game/map/camera_bounds.h"

namespace engine {
class Camera;
}

namespace game {

class CameraPan : public engine::ComponentT<CameraPan> {
public:
    CameraBounds bounds;

    // Moves the camera by a drag of `screenDelta` pixels (screen y pointing down).
    void Pan(engine::Vec2 screenDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera* ViewCamera() const;
};

}  // namespace game
