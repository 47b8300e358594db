#pragma once
// The speed booster: trains run at GameSettings::trainSpeed × its Effect. A train reads
// TrainSpeed() when it is made; whenever the booster's level is set (start-up, a
// purchase, a video reward, a new game) onTrainSpeedChange carries the new speed, and
// every live train takes it at once (Train::UpdateSpeed).
#include "engine/event.h"
#include "game/boosters/booster.h"

namespace game {

class SpeedBooster : public engine::ComponentT<SpeedBooster, Booster> {
public:
    // The new speed of every train, in map units per second.
    static engine::Event<float>& onTrainSpeedChange();

    SpeedBooster() { boosterData.boosterType = BoosterData::BoosterType::speed; }
    float BoosterEffectIncreaseValue() const override;
    void BoosterEffect() override;
    float TrainSpeed() const;
};

}  // namespace game
