#pragma once
// Pinch (two free fingers) and wheel zoom of the map camera. Sits on the camera's
// object. `Zoom` is the camera's orthographic size (half the visible height in map
// units): smaller is closer. A gesture zooms about its focus point, which stays where
// it is on screen, within [ZoomMin, ZoomMax]; the camera's centre is then kept inside
// `bounds`.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "game/map/camera_bounds.h"

namespace engine {
class Camera;
}

namespace game {

class CameraZoom : public engine::ComponentT<CameraZoom> {
public:
    float ZoomMin = 6;
    float ZoomMax = 40;
    CameraBounds bounds;

    float Zoom() const;
    // Sets the zoom about the view's centre, held within [ZoomMin, ZoomMax].
    void SetZoom(float zoom);
    // The product of this frame's gesture factors (pinch and wheel; above 1 is closer):
    // exactly 1 in a frame without a zoom gesture.
    float PinchRatio() const;
    // One gesture step: zooms closer by `factor` about a screen point.
    void ZoomAt(float factor, engine::Vec2 screenFocus);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera* ViewCamera() const;

    float _zoom = 5;  // used when the object has no camera
    float _pinchRatio = 1;
    uint64_t _pinchFrame = UINT64_MAX;
};

}  // namespace game
