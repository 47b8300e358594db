#include "game/ui/anim/animation_actions.h"

namespace game {

void AnimationAction::InvokeAnimationAction() const {
    // A copy: an action may change the list it belongs to.
    const auto callbacks = actionEvent;
    for (const auto& f : callbacks)
        if (f) f();
}

void AnimationActions::InvokeAnimationAction(const std::string& name) const {
    const auto actions = events;
    for (const AnimationAction& a : actions)
        if (a.name == name) a.InvokeAnimationAction();
}

}  // namespace game
