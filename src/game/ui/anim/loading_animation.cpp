/*
 * Switches the indicator object on or off, and does nothing while none is set.
 */
#include "game/ui/anim/loading_animation.h"

#include "engine/game_object.h"

namespace game {

void LoadingAnimation::Activate() {
    if (loadingObject) loadingObject->SetActive(true);
}

void LoadingAnimation::Deactivate() {
    if (loadingObject) loadingObject->SetActive(false);
}

}  // namespace game
