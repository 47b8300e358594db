#pragma once
// What pooled objects may hear from their pool. A component of a pooled object that
// also derives from PoolListener is told when its object is handed out and activated
// (with the value the caller passed, empty when none) and when it is put back; a
// component that derives from PoolEffect is an effect the pool restarts and stops
// (a burst, a looping glow, a trail).
#include <any>

namespace engine {
class GameObject;
}

namespace game {

class PoolListener {
public:
    virtual ~PoolListener() = default;
    virtual void OnPoolActivate(const std::any& value) { (void)value; }
    virtual void OnPoolDeactivate() {}

    // Tells every listener among the object's own components.
    static void SendActivate(engine::GameObject* object, const std::any& value);
    static void SendDeactivate(engine::GameObject* object);
};

class PoolEffect {
public:
    virtual ~PoolEffect() = default;
    // Plays the effect from its start (looping when isForceLoop).
    virtual void RestartEffect(bool isForceLoop) = 0;
    // A looping effect stops looping and stops.
    virtual void StopLoop() {}
    // A trail stops drawing and forgets its points, keeping its length for the next start.
    virtual void StopTrail() {}
};

}  // namespace game
