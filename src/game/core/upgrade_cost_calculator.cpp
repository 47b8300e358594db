/*
 * Computes prices from the settings as a base value times a multiplier raised to an index, in
 * whole Coins. Fractions are rounded or cut before they enter the Coins arithmetic, so large
 * exponents lose no digits; only the double variant keeps them.
 */
#include "game/core/upgrade_cost_calculator.h"

#include <cmath>

#include "engine/log.h"

namespace game {
namespace {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the
// current floating-point rounding mode.
double RoundHalfEven(double v) {
    double r = std::round(v);  // halves away from zero
    // For 2.5, round(1.25) is 1 and doubles to 2; for 3.5, round(1.75) is 2 and doubles to 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

// Clamping before the cast matters: a negative index turned unsigned would become a huge exponent.
unsigned long Exponent(int index, const char* what) {
    if (index < 0) {
        engine::Log::Warning(std::string("Negative ") + what + " " + std::to_string(index) +
                             " priced as 0");
        return 0;
    }
    return static_cast<unsigned long>(index);
}

}  // namespace

Coins UpgradeCostCalculator::GetRoadBuildCost(int regIndex, float distance) const {
    const GameSettings& s = Settings();
    // NaN compares false with 0, so isfinite has to catch it before the conversion to Coins.
    if (!std::isfinite(distance) || distance < 0) {
        engine::Log::Warning("Rail distance " + std::to_string(distance) + " priced as 0");
        return Coins();
    }
    Coins base = Coins::FromDouble(std::trunc(static_cast<double>(s.costs.baseRoadCost)));
    Coins factor = Coins::Pow(s.roadCostMul, Exponent(regIndex, "region index"));
    Coins length = Coins::FromDouble(RoundHalfEven(static_cast<double>(distance)));
    return base * factor * length;
}

double UpgradeCostCalculator::GetRoadBuildCostDouble(int regIndex, float distance) const {
    const GameSettings& s = Settings();
    const double factor = std::pow(static_cast<double>(s.roadCostMul),
                                   static_cast<double>(regIndex < 0 ? 0 : regIndex));
    return factor * static_cast<double>(s.costs.baseRoadCost) * static_cast<double>(distance);
}

Coins UpgradeCostCalculator::GetRegionCost(int openedRegionsCount) const {
    const GameSettings& s = Settings();
    // Counts 0 and 1 both give exponent 0; with three regions open and a multiplier of 2, the
    // price is four times the start.
    const unsigned long exponent =
        openedRegionsCount < 1 ? 0 : static_cast<unsigned long>(openedRegionsCount - 1);
    return Coins(s.startRegionCost) * Coins::Pow(s.regionCostMul, exponent);
}

Coins UpgradeCostCalculator::GetConnectorUpgradeCost(int stage, int openIndex) const {
    const GameSettings& s = Settings();
    Coins price = Coins(s.firstLevelTwoUpgradeCost) *
                  Coins::Pow(s.nextStageLevelTwoUpgradeCostMultiplyier,
                             Exponent(openIndex, "open index"));
    if (stage == 2) {
        const float scaled = s.levelThreeUpgradeCostMultiplyier * 100.0f;
        // Multiplying before dividing keeps the fraction: with defaults at index 0, 150 * 150 /
        // 100 gives 225.
        const Coins m = Coins::FromDouble(RoundHalfEven(static_cast<double>(scaled)));
        price = price * m / Coins(100);
    }
    return price;
}

}  // namespace game
