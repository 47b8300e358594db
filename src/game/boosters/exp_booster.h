#pragma once
// The experience booster: its Effect multiplies the experience of every train trip.
#include "game/boosters/booster.h"

namespace game {

class ExpBooster : public engine::ComponentT<ExpBooster, Booster> {
public:
    ExpBooster() { boosterData.boosterType = BoosterData::BoosterType::experience; }
    float BoosterEffectIncreaseValue() const override;
};

}  // namespace game
