#pragma once
// The key a fully connected region earns flies from the region to the key icon of the
// HUD; when it arrives the icon pulses and the key display is told the new key count
// (onKeyAdd), so the count grows as the key lands.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class Region;

class AddKeyAnimation : public engine::ComponentT<AddKeyAnimation> {
public:
    // Told the player's key count when a flying key has arrived.
    static engine::Event<int>& onKeyAdd();

    engine::GameObject* movableKey = nullptr;  // the key that flies (a UI child of this object)
    engine::GameObject* staticKey = nullptr;   // the HUD's key icon that receives it
    float flyDelay = 0.3f;                     // seconds before the flight starts
    float flyTime = 0.8f;                      // seconds of flight
    float scaleUpTime = 0.15f;                 // the icon's pulse, one way
    engine::Vec3 scaleUpValue{1.35f, 1.35f, 1};

    // Starts the flight from the region (its lock, where its name sits on the map).
    void ShowAnimation(Region* region);
    // The key has arrived: hidden, the icon pulses, onKeyAdd is raised.
    void EndAnimation();

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Vec3 _staticKeyScale{1, 1, 1};
};

// The animation over `hudParent` (a screen canvas or an object in one) with its flying
// key, hidden, delivering to `staticKey`.
AddKeyAnimation* BuildAddKeyAnimation(engine::GameObject* hudParent, engine::GameObject* staticKey);

}  // namespace game
