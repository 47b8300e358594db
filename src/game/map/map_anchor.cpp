#include "game/map/map_anchor.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace game {

void MapAnchor::SetWorldPosition(engine::Vec3 position) {
    worldPosition = {position.x, position.y, 0};
    Follow();
}

void MapAnchor::Follow() {
    engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(camera->WorldToScreen(worldPosition)));
}

}  // namespace game
