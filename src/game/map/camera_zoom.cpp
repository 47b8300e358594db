/*
 * Applies zoom steps to a camera's orthographic size and shifts that camera so the focus point
 * holds its place. The input event calls ZoomAt, which records the factor for the frame, lets
 * SetZoom apply the limits, and then moves the centre.
 */
#include "game/map/camera_zoom.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/time.h"
#include "engine/world/camera.h"

namespace game {

engine::Camera* CameraZoom::ViewCamera() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

float CameraZoom::Zoom() const {
    engine::Camera* cam = ViewCamera();
    return cam ? cam->orthographicSize : _zoom;
}

void CameraZoom::SetZoom(float zoom) {
    // The inner max keeps the range valid for clamp when ZoomMax is below ZoomMin.
    float z = std::clamp(zoom, ZoomMin, std::max(ZoomMin, ZoomMax));
    _zoom = z;
    if (engine::Camera* cam = ViewCamera()) cam->orthographicSize = z;
}

float CameraZoom::PinchRatio() const {
    return _pinchFrame == engine::Time::frameCount() ? _pinchRatio : 1.f;
}

void CameraZoom::ZoomAt(float factor, engine::Vec2 screenFocus) {
    // The negated test refuses NaN along with zero and negative factors.
    if (!(factor > 0)) return;
    uint64_t frame = engine::Time::frameCount();
    if (_pinchFrame != frame) {
        _pinchFrame = frame;
        _pinchRatio = 1;
    }
    _pinchRatio *= factor;

    engine::Camera* cam = ViewCamera();
    if (!cam) {
        SetZoom(_zoom / factor);
        return;
    }
    float before = cam->orthographicSize;
    // Read before SetZoom, while the screen point still belongs to the old view.
    engine::Vec2 focus = cam->ScreenToWorld(screenFocus).xy();
    SetZoom(before / factor);
    float after = cam->orthographicSize;
    // The focus keeps its screen offset from the centre: the centre moves toward (or
    // away from) it by the ratio of the sizes.
    engine::GameObject* view = cam->gameObject();
    engine::Vec3 p = view->position();
    // From size 20 to 10, with the focus at x 8 and the centre at 0, the new centre is 8 + (0 - 8)
    // * 0.5 = 4.
    engine::Vec2 centre = focus + (p.xy() - focus) * (after / before);
    view->SetPosition(engine::Vec3(bounds.Clamp(centre), p.z));
}

void CameraZoom::OnEnable() {
    auto& input = engine::InputSystem::Get();
    input.onZoom.Remove(this);
    input.onZoom.Add(this, [this](float factor, engine::Vec2 focus) { ZoomAt(factor, focus); });
}

void CameraZoom::OnDisable() {
    if (auto* input = engine::InputSystem::GetIfExists()) input->onZoom.Remove(this);
}

}  // namespace game
