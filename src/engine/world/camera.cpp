/*
 * Keeps a list of enabled cameras for each engine and converts between world units and screen
 * pixels. The conversions share one scale and put the camera's position at the middle of the
 * screen, with y flipped.
 */
#include "engine/world/camera.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/per_engine.h"
#include "engine/world/render_pass.h"
#include "engine/world/screen.h"

namespace engine {
namespace {
struct CameraList {
    explicit CameraList(Engine&) {}
    std::vector<Camera*> cameras;
};
}  // namespace

Camera* Camera::main() {
    auto* l = PerEngine<CameraList>::GetIfExists();
    // The camera enabled earliest is the main one; when it is disabled, the next in the list takes
    // over.
    return l && !l->cameras.empty() ? l->cameras.front() : nullptr;
}

void Camera::Awake() {
    RenderPass::Get();
    InputSystem::Get();
}

void Camera::OnEnable() {
    auto& l = PerEngine<CameraList>::Get().cameras;
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::OnDisable() {
    if (auto* l = PerEngine<CameraList>::GetIfExists())
        l->cameras.erase(std::remove(l->cameras.begin(), l->cameras.end(), this), l->cameras.end());
}

float Camera::PixelsPerUnit() const {
    // The orthographic size is half the view's height: 5 on a screen 1920 high gives 192 pixels
    // per unit. The floor prevents a division by zero.
    return Screen::height() / (2 * std::max(orthographicSize, 1e-6f));
}

Affine2 Camera::WorldToScreenMap() const {
    Vec2 s = Screen::size();
    float k = PixelsPerUnit();
    Vec2 c = gameObject()->position().xy();
    return {{k, 0}, {0, -k}, {s.x / 2 - c.x * k, s.y / 2 + c.y * k}};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMap()(world.xy()); }

// The inverse of WorldToScreenMap, on the plane z = 0.
Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 s = Screen::size();
    float k = PixelsPerUnit();
    Vec2 c = gameObject()->position().xy();
    return {c.x + (screen.x - s.x / 2) / k, c.y - (screen.y - s.y / 2) / k, 0};
}

Bounds2 Camera::ViewBounds() const {
    Vec2 s = Screen::size();
    float k = PixelsPerUnit();
    Vec2 c = gameObject()->position().xy();
    Vec2 h{s.x / 2 / k, s.y / 2 / k};
    return {c - h, c + h};
}

}  // namespace engine
