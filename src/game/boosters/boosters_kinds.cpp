// The three kinds of booster: their effect steps and what their effect acts on.
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/core/game_settings.h"

namespace game {

float ExpBooster::BoosterEffectIncreaseValue() const {
    return GameSettings::Instance().BoosterParametres.expBoosterEffectIncreaseValue;
}

float MoneyBooster::BoosterEffectIncreaseValue() const {
    return GameSettings::Instance().BoosterParametres.moneyBoosterEffectIncreaseValue;
}

// The function-local static exists from the first call, so listeners can subscribe before a
// SpeedBooster is made.
engine::Event<float>& SpeedBooster::onTrainSpeedChange() {
    static engine::Event<float> e;
    return e;
}

float SpeedBooster::BoosterEffectIncreaseValue() const {
    return GameSettings::Instance().BoosterParametres.speedBoosterEffectIncreaseValue;
}

// Effect is a factor: a base speed of 2 at 150 % gives 2 × 1.5 = 3.
float SpeedBooster::TrainSpeed() const { return GameSettings::Instance().trainSpeed * Effect(); }

// The speed is computed at this moment, so the effect must already be updated when this is called.
void SpeedBooster::BoosterEffect() { onTrainSpeedChange().Raise(TrainSpeed()); }

}  // namespace game
