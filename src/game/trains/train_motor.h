#pragma once
// How fast a train runs and how it steps towards the next point of its rail.
#include "engine/math.h"

namespace engine {
struct Transform;
class GameObject;
}  // namespace engine

namespace game {

struct TrainMotorData {};

class TrainMotor {
public:
    // Takes its speed at once.
    explicit TrainMotor(const TrainMotorData& data);

    // trainSpeed × the speed booster's Effect (1 while there is no speed booster).
    void SetMoveSpeed();
    void UpdateSpeed() { SetMoveSpeed(); }
    void UpdateSpeed(float speed) { _moveSpeed = speed; }
    float MoveSpeed() const { return _moveSpeed; }

    // One frame's step of _moveSpeed × deltaTime straight towards `targetPosition`; the
    // object lands exactly on the target when the step reaches it, and never passes it.
    void Move(engine::GameObject& moveTransform, engine::Vec3 targetPosition) const;
    // The same step with an explicit frame time, from `position`.
    static engine::Vec3 MoveTowards(engine::Vec3 position, engine::Vec3 target, float step);

private:
    const TrainMotorData& _data;
    float _moveSpeed = 0;
};

}  // namespace game
