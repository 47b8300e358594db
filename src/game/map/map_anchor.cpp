#include "game/map/map_anchor.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace game {

void MapAnchor::SetWorldPosition(engine::Vec3 position) {
    worldPosition = {position.x, position.y, 0};
    Follow();
}

void MapAnchor::Follow() { FollowIn(engine::Canvas::FrameOf(gameObject()->parent())); }

void MapAnchor::LateUpdate() {
    // Every button of the map shares its parent: its frame is worked out once a frame.
    FollowIn(engine::Canvas::FrameOfThisFrame(gameObject()->parent()));
}

void MapAnchor::FollowIn(const engine::UiFrame& parentFrame) {
    engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    if (zoomFit.fullSizeFrom > 0) {
        const float pixelsPerCanvasUnit = std::fabs(parentFrame.space.kx);
        if (pixelsPerCanvasUnit > 0) FitZoom(camera->PixelsPerUnit() / pixelsPerCanvasUnit);
    }
    // The element scales about its pivot, so the pivot stays on the point.
    const engine::Vec2 screen = camera->WorldToScreen(worldPosition);
    rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(screen, parentFrame));
}

void MapAnchor::FitZoom(float canvasUnitsPerMapUnit) {
    const float follow = canvasUnitsPerMapUnit / zoomFit.fullSizeFrom;
    const float band = zoomFit.fadeFrom - zoomFit.hideBelow;
    _scale = std::clamp(follow, zoomFit.hideBelow, 1.f);
    if (band > 0) _alpha = std::clamp((follow - zoomFit.hideBelow) / band, 0.f, 1.f);
    else _alpha = follow >= zoomFit.hideBelow ? 1.f : 0.f;
    transform().localScale = {_scale, _scale, 1};
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = _alpha;
        // A fading button only takes taps while it is still plain to see.
        group->blocksRaycasts = _alpha >= 0.5f;
    }
}

}  // namespace game
