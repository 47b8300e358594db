/*
 * Places a UI object over a world point by passing the point through the main camera's screen
 * projection and then the object's own RectTransform, once per call.
 */
#include "game/network/world_anchored_ui.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace game {

void PlaceOverWorldPoint(engine::GameObject* uiObject, engine::Vec3 world) {
    if (!uiObject) return;
    auto* rect = uiObject->GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::main();
    if (!rect || !camera) return;
    rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(camera->WorldToScreen(world)));
}

}  // namespace game
