#pragma once
// Prices of rails, regions and station upgrades. Every price is an exact integer; the
// rail value in double precision is the base of a train's trip income.
#include "game/core/coins.h"
#include "game/core/game_settings.h"

namespace game {

class UpgradeCostCalculator {
public:
    // Reads GameSettings::Instance() at each call.
    UpgradeCostCalculator() = default;
    // Reads the given settings, which must outlive the calculator.
    explicit UpgradeCostCalculator(const GameSettings& settings) : _settings(&settings) {}

    // One rail between stations `distance` map units apart, the larger open index of their
    // regions being `regIndex`: trunc(baseRoadCost) * roadCostMul^regIndex *
    // round-half-even(distance). A negative or non-finite distance costs 0; a negative
    // index reads as 0.
    Coins GetRoadBuildCost(int regIndex, float distance) const;
    // roadCostMul^regIndex * baseRoadCost * distance, unrounded.
    double GetRoadBuildCostDouble(int regIndex, float distance) const;
    // startRegionCost * regionCostMul^(openedRegionsCount - 1). With no region opened yet
    // (a fresh area after a new game) the price is startRegionCost.
    Coins GetRegionCost(int openedRegionsCount) const;
    // The next upgrade of a station at `stage` in a region of open index `openIndex`:
    // firstLevelTwoUpgradeCost * nextStageLevelTwoUpgradeCostMultiplyier^openIndex, and at
    // stage 2 times round-half-even(levelThreeUpgradeCostMultiplyier * 100) / 100, cut.
    Coins GetConnectorUpgradeCost(int stage, int openIndex) const;

private:
    const GameSettings& Settings() const {
        return _settings ? *_settings : GameSettings::Instance();
    }
    const GameSettings* _settings = nullptr;
};

}  // namespace game
