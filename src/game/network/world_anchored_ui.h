#pragma once
// Keeps a screen UI object over a point of the map.
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

// Moves the object's pivot onto the screen point where the main camera shows `world`.
// Nothing happens without a camera or without a RectTransform on the object.
void PlaceOverWorldPoint(engine::GameObject* uiObject, engine::Vec3 world);

}  // namespace game
