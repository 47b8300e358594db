/*
 * Listens for drags while enabled and turns each pixel delta into a move of the component's own
 * object, scaled by the view camera's pixels per unit.
 */
#include "game/map/camera_pan.h"

#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/world/camera.h"

namespace game {

engine::Camera* CameraPan::ViewCamera() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

void CameraPan::Pan(engine::Vec2 screenDelta) {
    engine::Camera* cam = ViewCamera();
    if (!cam) return;
    float k = cam->PixelsPerUnit();
    engine::Vec3 p = gameObject()->position();
    // At 50 pixels per unit, a drag of 100 right and 50 down moves the camera 2 left and 1 up.
    engine::Vec2 moved{p.x - screenDelta.x / k, p.y + screenDelta.y / k};
    gameObject()->SetPosition(engine::Vec3(bounds.Clamp(moved), p.z));
}

void CameraPan::OnEnable() {
    auto& input = engine::InputSystem::Get();
    input.onPan.Remove(this);
    input.onPan.Add(this, [this](engine::Vec2 delta) { Pan(delta); });
}

void CameraPan::OnDisable() {
    if (auto* input = engine::InputSystem::GetIfExists()) input->onPan.Remove(this);
}

}  // namespace game
