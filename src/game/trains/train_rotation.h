#pragma once
// Which way along its rail a train runs, and how it faces its next point.
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class Rail;

// Trains always turn at once; the record has nothing a train reads.
struct TrainRotationData {};

class TrainRotation {
public:
    explicit TrainRotation(const TrainRotationData& data) : _data(data) {}

    // +1: after the centre the train heads for the rail's end point (index 2); -1: for its
    // start point (index 0).
    int Direction() const { return _direction; }

    // +1 when `transformPosition` is strictly closer to the rail's first point than to its
    // last, else -1.
    void SetDirection(const Rail& rail, engine::Vec3 transformPosition);
    // Degrees about the view axis towards `targetPosition`; the current rotation when the
    // target is (nearly) where the object stands.
    float GetTargetRotation(engine::Vec3 targetPosition, const engine::GameObject& transform) const;
    void SetRotation(engine::Vec3 targetPosition, engine::GameObject& transform, bool immediately);

private:
    const TrainRotationData& _data;
    int _direction = 1;
};

}  // namespace game
