#pragma once
// What one completed trip earns. With r the larger open index of the rail's two regions
// and d the straight distance between its stations, the rail's value is
//   base = roadCostMul^r × baseRoadCost × d
// and a trip pays
//   coins = trunc((base × gold.trainIncomeCoefficient + gold.coinsBonus)
//                 × money booster × pointsCoefficient) × stage
//   exp   = (base × exp.trainIncomeCoefficient + exp.coinsBonus)
//                 × experience booster × pointsCoefficient × stage
// in double precision: the coins are cut before the stage multiplies them, the
// experience is never rounded.
#include "engine/math.h"
#include "game/core/coins.h"

namespace game {

class Rail;
class UpgradeCostCalculator;

struct TrainProfitData {};

class TrainProfit {
public:
    explicit TrainProfit(const TrainProfitData& data) : _data(data) {}

    // The larger OpenIndex of the regions of the rail's stations (a station without a
    // region counts 0).
    static int RegionIndex(const Rail& rail);
    // The rail's value, the base of both amounts.
    static double RailValue(const Rail& rail, const UpgradeCostCalculator& calculator);
    // The two amounts for given booster effects.
    static Coins TripCoins(double railValue, float moneyEffect, float pointsCoefficient, int stage);
    static double TripExperience(double railValue, float expEffect, float pointsCoefficient, int stage);

    // Pays the trip's coins through GameController::AddCoins, rising at `position`.
    void AddCoins(const Rail& rail, engine::Vec3 position, float pointsCoefficient, int stage) const;
    void AddExperience(const Rail& rail, float pointsCoefficient, int stage) const;

private:
    const TrainProfitData& _data;
};

}  // namespace game
