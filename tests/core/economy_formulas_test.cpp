/*
 * Checks the prices for roads, regions and station upgrades, and the experience needed per level,
 * against values worked out by hand. The price tests share a fixture whose calculator works on the
 * fixture's own settings, so a test can change a setting and see the next price follow. Much of
 * the attention goes to rounding, to results beyond 64 bits and to out-of-range input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/game_settings.h"
#include "game/core/level_formula.h"
#include "game/core/upgrade_cost_calculator.h"

namespace game {
namespace {

// The default settings with the one value that has no default.
class EconomyFormulas : public ::testing::Test {
protected:
    // Runs after calc has been built, so the calculator has to look the value up when a price is
    // asked for rather than copy it at construction.
    EconomyFormulas() { settings.startRegionCost = 1000; }
    GameSettings settings;
    // Must stay below settings: members are initialised in order of declaration, and this one is
    // given settings.
    UpgradeCostCalculator calc{settings};
};

struct RoadCase {
    int regIndex;
    float distance;
    long expected;
};

// The price is 11 × 2^regIndex × the rounded distance. Ties go to the even neighbour: 2.5 counts
// as 2 and 3.5 as 4, so a distance of 0.5 costs nothing.
TEST_F(EconomyFormulas, RoadPriceRoundsDistanceHalfToEven) {
    const RoadCase cases[] = {
        {0, 2.5f, 22},   // 11 * 1 * 2
        {3, 3.5f, 352},  // 11 * 8 * 4
        {0, 0.49f, 0},   {0, 0.5f, 0},  {0, 0.51f, 11}, {0, 1.5f, 22},
        {0, 2.49f, 22},  {0, 2.51f, 33}, {1, 4.5f, 88}, {2, 5.5f, 264},
        {0, 0.f, 0},     {5, 1.f, 352},
    };
    for (const RoadCase& c : cases)
        EXPECT_EQ(calc.GetRoadBuildCost(c.regIndex, c.distance), Coins(c.expected))
            << "regIndex " << c.regIndex << " distance " << c.distance;
}

TEST_F(EconomyFormulas, RoadPriceCutsBaseAndStaysExactPast64Bits) {
    settings.costs.baseRoadCost = 11.9f;  // cut to 11, never rounded up
    EXPECT_EQ(calc.GetRoadBuildCost(0, 3), Coins(33));
    settings.costs.baseRoadCost = 11;
    // 11 * 2^80 * 3: well past the range of 64-bit integers.
    EXPECT_EQ(calc.GetRoadBuildCost(80, 3.f).ToString(), "39894552047282762765303808");
}

// A negative or non-finite distance has no meaningful rounded value, so the price falls to zero. A
// negative index is read as 0 instead and still gives a normal price, 11 × 1 × 2 = 22.
TEST_F(EconomyFormulas, RoadPriceOfImpossibleInputIsZeroNotNegative) {
    EXPECT_EQ(calc.GetRoadBuildCost(0, -3.f), Coins(0));
    EXPECT_EQ(calc.GetRoadBuildCost(0, std::numeric_limits<float>::quiet_NaN()), Coins(0));
    EXPECT_EQ(calc.GetRoadBuildCost(0, std::numeric_limits<float>::infinity()), Coins(0));
    EXPECT_EQ(calc.GetRoadBuildCost(-2, 2.f), Coins(22)) << "a negative index reads as 0";
}

TEST_F(EconomyFormulas, RoadValueIsUnrounded) {
    EXPECT_DOUBLE_EQ(calc.GetRoadBuildCostDouble(0, 2.5f), 27.5);
    EXPECT_DOUBLE_EQ(calc.GetRoadBuildCostDouble(3, 3.5f), 308.0);
    // 0.3f is not exactly 0.3, so the expected value goes through the same float before widening.
    // This variant neither cuts the base cost nor rounds the distance.
    EXPECT_DOUBLE_EQ(calc.GetRoadBuildCostDouble(2, 0.3f), 4.0 * 11.0 * double(0.3f));
    settings.costs.baseRoadCost = 11.9f;
    EXPECT_DOUBLE_EQ(calc.GetRoadBuildCostDouble(1, 2.f), 2.0 * double(11.9f) * 2.0);
}

// The price is 1000 × 2^(opened - 1), so 11 opened regions give 1000 × 1024. Counts below 1 cost
// the same as 1. With a multiplier of 3, the third region costs 1000 × 3 × 3.
TEST_F(EconomyFormulas, RegionPriceDoublesPerOpenedRegion) {
    const std::pair<int, long> cases[] = {{1, 1000}, {2, 2000}, {3, 4000}, {11, 1024000}};
    for (auto [opened, price] : cases)
        EXPECT_EQ(calc.GetRegionCost(opened), Coins(price)) << opened << " opened";
    EXPECT_EQ(calc.GetRegionCost(0), Coins(1000)) << "a fresh area after a new game";
    EXPECT_EQ(calc.GetRegionCost(-4), Coins(1000));
    EXPECT_EQ(calc.GetRegionCost(71).ToString(), (Coins(1000) * Coins::Pow(2, 70)).ToString());
    settings.regionCostMul = 3;
    EXPECT_EQ(calc.GetRegionCost(3), Coins(9000));
}

// Stage 1 costs 150 doubled per open index, and stage 2 costs 1.5 times that: index 3 gives 150 ×
// 8 = 1200 and then 1800.
TEST_F(EconomyFormulas, StationUpgradePrices) {
    struct Case {
        int stage, openIndex;
        long expected;
    };
    const Case cases[] = {
        {1, 0, 150}, {2, 0, 225}, {1, 3, 1200}, {2, 3, 1800}, {1, 1, 300}, {2, 1, 450},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc.GetConnectorUpgradeCost(c.stage, c.openIndex), Coins(c.expected))
            << "stage " << c.stage << " open index " << c.openIndex;
}

TEST_F(EconomyFormulas, StageTwoMultiplierRoundsHalfToEvenAndCutsTheQuotient) {
    // A base of 101 leaves a remainder after the division by 100, so cutting and rounding give
    // different results. The multiplier is first rounded to whole hundredths; 1.125 and 1.625 are
    // exact in binary, so they are true ties.
    settings.firstLevelTwoUpgradeCost = 101;
    struct Case {
        float multiplier;
        long expected;
    };
    const Case cases[] = {
        {1.5f, 151},    // 101 * 150 / 100 = 151.5, cut to 151
        {1.333f, 134},  // m 133: 134.33 -> 134
        {1.125f, 113},  // m 112.5 -> 112 (even): 113.12 -> 113; halves up would give 114
        {1.625f, 163},  // m 162.5 -> 162 (even): 163.62 -> 163; halves up would give 164
        {2.f, 202},
    };
    for (const Case& c : cases) {
        settings.levelThreeUpgradeCostMultiplyier = c.multiplier;
        EXPECT_EQ(calc.GetConnectorUpgradeCost(2, 0), Coins(c.expected)) << c.multiplier;
        EXPECT_EQ(calc.GetConnectorUpgradeCost(1, 0), Coins(101)) << "stage 1 is unaffected";
    }
}

TEST(LevelCapacity, TableEntriesThenTheFormulaInSinglePrecision) {
    ExperienceEconomics e;
    // Three entries cover levels 0 to 2, so level 3 is the first to use the formula.
    e.experienceForLevels = {0, 400, 1180};
    EXPECT_EQ(CalculateBarCapacity(e, 0), 0.f);
    EXPECT_EQ(CalculateBarCapacity(e, 1), 400.f);
    EXPECT_EQ(CalculateBarCapacity(e, 2), 1180.f);
    EXPECT_EQ(CalculateBarCapacity(e, -1), 0.f) << "a negative level reads as level 0";
    for (int level : {3, 4, 10, 40}) {
        // Compared for exact equality, so the expression has to stay in float and keep this order
        // of operations; doubles could differ in the last digits.
        float expected = std::pow(2.0f * 0.9942f, static_cast<float>(level)) * 1013.f - 1490.f;
        EXPECT_EQ(CalculateBarCapacity(e, level), expected) << "level " << level;
    }
    // 1.9884^3 * 1013 - 1490 = 6473.8...
    EXPECT_NEAR(CalculateBarCapacity(e, 3), 6473.8f, 0.5f);
    // Each level beyond the table needs about twice the one before.
    EXPECT_NEAR(CalculateBarCapacity(e, 31) / CalculateBarCapacity(e, 30), 1.9884f, 0.001f);
}

// With no entries even level 0 comes from the formula, which gives 1013 - 1490 = -477; level 1
// gives about 524.
TEST(LevelCapacity, EmptyTableUsesTheFormulaFromLevelZero) {
    ExperienceEconomics e;
    EXPECT_FLOAT_EQ(CalculateBarCapacity(e, 0), 1013.f - 1490.f);
    EXPECT_FLOAT_EQ(CalculateBarCapacity(e, 1), 1.9884f * 1013.f - 1490.f);
}

}  // namespace
}  // namespace game
