#pragma once
// Named actions an animation can trigger from its keyframes: the scene sets up what each
// name does, the animation calls it by name.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

struct AnimationAction {
    std::string name;
    std::vector<std::function<void()>> actionEvent;

    // Runs its callbacks in order.
    void InvokeAnimationAction() const;
};

class AnimationActions : public engine::ComponentT<AnimationActions> {
public:
    std::vector<AnimationAction> events;

    // Runs every action with this name, in the order of `events`.
    void InvokeAnimationAction(const std::string& name) const;
};

}  // namespace game
