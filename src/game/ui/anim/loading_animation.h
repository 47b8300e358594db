#pragma once
// Shows or hides a waiting indicator (a video that is not yet available).
#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingAnimation : public engine::ComponentT<LoadingAnimation> {
public:
    engine::GameObject* loadingObject = nullptr;

    void Activate();
    void Deactivate();
    void RemapReferences(const engine::CloneMap& map) override { loadingObject = map.Map(loadingObject); }
};

}  // namespace game
