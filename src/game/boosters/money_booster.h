#pragma once
// The money booster: its Effect multiplies the coins of every train trip.
#include "game/boosters/booster.h"

namespace game {

class MoneyBooster : public engine::ComponentT<MoneyBooster, Booster> {
public:
    MoneyBooster() { boosterData.boosterType = BoosterData::BoosterType::money; }
    float BoosterEffectIncreaseValue() const override;
};

}  // namespace game
