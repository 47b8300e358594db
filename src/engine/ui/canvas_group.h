#pragma once
// Settings shared by a UI subtree: its alpha multiplies the subtree's colours; when not
// interactable its buttons ignore presses; when it does not block raycasts, pointer hits
// pass through the subtree to whatever is beneath (other UI or the map).
#include "engine/component.h"

namespace engine {

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
