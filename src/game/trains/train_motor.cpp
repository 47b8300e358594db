/*
 * Gives a train its pace and its straight-line step. The speed is read from the settings and the
 * booster when the motor is made, then held until an UpdateSpeed or SetMoveSpeed call, so a later
 * change in either does not reach it by itself.
 */
#include "game/trains/train_motor.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/boosters/boosters_ui.h"
#include "game/boosters/speed_booster.h"
#include "game/core/game_settings.h"

namespace game {

TrainMotor::TrainMotor(const TrainMotorData& data) : _data(data) { SetMoveSpeed(); }

void TrainMotor::SetMoveSpeed() {
    float effect = 1;
    if (BoostersUI* panel = BoostersUI::Instance())
        if (SpeedBooster* booster = panel->GetBooster<SpeedBooster>()) effect = booster->Effect();
    _moveSpeed = GameSettings::Instance().trainSpeed * effect;
}

engine::Vec3 TrainMotor::MoveTowards(engine::Vec3 position, engine::Vec3 target, float step) {
    const engine::Vec3 d = target - position;
    const float sqr = d.SqrLength();
    // The zero test also prevents a division by zero for a negative step. At distance 5, a step of
    // 2 covers 2/5 of the way.
    if (sqr == 0 || (step >= 0 && sqr <= step * step)) return target;
    const float length = std::sqrt(sqr);
    return position + d * (step / length);
}

void TrainMotor::Move(engine::GameObject& moveTransform, engine::Vec3 targetPosition) const {
    const float step = _moveSpeed * engine::Time::deltaTime();
    moveTransform.SetPosition(MoveTowards(moveTransform.position(), targetPosition, step));
}

}  // namespace game
