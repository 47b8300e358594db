#pragma once
// Switches objects on a few frames after start.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace game {

class ActivateAtStart : public engine::ComponentT<ActivateAtStart> {
public:
    int framesToSkip = 0;
    std::vector<engine::GameObject*> objectToActivate;

    void Start() override;
    void RemapReferences(const engine::CloneMap& m) override {
        for (auto*& o : objectToActivate) o = m.Map(o);
    }

private:
    engine::Routine Activate();
};

// Switches objects on once the player table exists, and some frames later.
class ActivateAfterUserTableLoaded : public engine::ComponentT<ActivateAfterUserTableLoaded> {
public:
    std::vector<engine::GameObject*> activateObjects;
    int moreFramesToSkip = 0;

    void Start() override;
    void RemapReferences(const engine::CloneMap& m) override {
        for (auto*& o : activateObjects) o = m.Map(o);
    }

private:
    engine::Routine Activate();
};

}  // namespace game
