/*
 * Prices a finished trip from the rail's two stations and hands the coins and experience to the
 * game controller. Each payment works out the rail value afresh and looks up its own booster at
 * that moment, so a booster counts if it is in effect on arrival, not on departure. The
 * coefficients and bonuses come from the game settings.
 */
#include "game/trains/train_profit.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/boosters/boosters_ui.h"
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/network/rail.h"

namespace game {
namespace {
// A missing booster leaves the amount as it is: the panel may not be built yet.
template <class T>
float BoosterEffect() {
    if (BoostersUI* panel = BoostersUI::Instance())
        if (T* booster = panel->GetBooster<T>()) return booster->Effect();
    return 1;
}

int OpenIndexOf(const Connector* c) { return c && c->Region() ? c->Region()->OpenIndex() : 0; }
}  // namespace

int TrainProfit::RegionIndex(const Rail& rail) {
    // A rail between a region of open index 2 and a station without a region is priced at index 2.
    return std::max(OpenIndexOf(rail.startConnector), OpenIndexOf(rail.endConnector));
}

double TrainProfit::RailValue(const Rail& rail, const UpgradeCostCalculator& calculator) {
    // With a station missing the value is 0, and the trip then earns from the bonus alone.
    if (!rail.startConnector || !rail.endConnector) return 0;
    const float d = engine::Vec3::Distance(rail.startConnector->gameObject()->position(),
                                           rail.endConnector->gameObject()->position());
    return calculator.GetRoadBuildCostDouble(RegionIndex(rail), d);
}

Coins TrainProfit::TripCoins(double railValue, float moneyEffect, float pointsCoefficient, int stage) {
    const GoldEconomics& gold = GameSettings::Instance().goldEconomics;
    const double x = (railValue * gold.trainIncomeCoefficient + static_cast<double>(gold.coinsBonus)) *
                     static_cast<double>(moneyEffect) * static_cast<double>(pointsCoefficient);
    // The cut comes before the stage: an x of 10.5 at stage 3 pays 10 × 3 = 30 coins, where the
    // experience formula would give 31.5.
    return Coins::FromDouble(x) * Coins(stage);
}

double TrainProfit::TripExperience(double railValue, float expEffect, float pointsCoefficient, int stage) {
    const ExperienceEconomics& exp = GameSettings::Instance().expirienceEconomics;
    return (railValue * exp.trainIncomeCoefficient + static_cast<double>(exp.coinsBonus)) *
           static_cast<double>(expEffect) * static_cast<double>(pointsCoefficient) * static_cast<double>(stage);
}

void TrainProfit::AddCoins(const Rail& rail, engine::Vec3 position, float pointsCoefficient, int stage) const {
    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Warning("Train trip not paid: no game controller");
        return;
    }
    const double value = RailValue(rail, gc->UpgradeCostCalculator);
    gc->AddCoins(TripCoins(value, BoosterEffect<MoneyBooster>(), pointsCoefficient, stage), position);
}

void TrainProfit::AddExperience(const Rail& rail, float pointsCoefficient, int stage) const {
    GameController* gc = GameController::Instance();
    // Silent, because Train pays the coins first and AddCoins has then already logged the missing
    // controller.
    if (!gc) return;
    const double value = RailValue(rail, gc->UpgradeCostCalculator);
    gc->AddExp(TripExperience(value, BoosterEffect<ExpBooster>(), pointsCoefficient, stage));
}

}  // namespace game
