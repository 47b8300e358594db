#include "game/trains/train_rotation.h"

#include <cmath>

#include "engine/game_object.h"
#include "game/network/rail.h"

namespace game {

void TrainRotation::SetDirection(const Rail& rail, engine::Vec3 transformPosition) {
    const float toFirst = engine::Vec3::SqrDistance(transformPosition, rail.PointOf(0));
    const float toLast = engine::Vec3::SqrDistance(transformPosition, rail.PointOf(2));
    _direction = toFirst < toLast ? 1 : -1;
}

float TrainRotation::GetTargetRotation(engine::Vec3 targetPosition, const engine::GameObject& transform) const {
    const engine::Vec3 position = transform.position();
    if (engine::Vec3::SqrDistance(targetPosition, position) < 1e-10f) return transform.transform.localRotation;
    return std::atan2(targetPosition.y - position.y, targetPosition.x - position.x) * 57.29578f;
}

void TrainRotation::SetRotation(engine::Vec3 targetPosition, engine::GameObject& transform, bool immediately) {
    // Trains have no turning animation: a slow turn would be asked for with false, and
    // would land on the same angle.
    (void)immediately;
    transform.transform.localRotation = GetTargetRotation(targetPosition, transform);
}

}  // namespace game
