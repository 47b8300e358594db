// What a trip pays: the formulas as a table, then whole trips on a small map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "game/core/game_settings.h"
#include "game/trains/train_profit.h"
#include "train_world.h"

namespace {

// Checks trip pay at two levels. The table rows feed TrainProfit's two functions directly, with
// the income settings overridden for each row, and pin down where the coin amount is cut while
// experience keeps its fraction. The trip tests then connect a real point and station, step the
// world until the purse changes and compare the difference with the same formula worked by hand.
// Both levels replace the shared GameSettings, so the figures in the comments hold only for the
// values set in the fixtures.
struct PayoutCase {
    const char* name;
    double railValue;
    double incomeCoefficient;
    float bonus;
    float boosterEffect;
    float pointsCoefficient;
    int stage;
    // Whole coins after the cut and the stage: 20.265 at stage 1 is 20.
    long coins;
    // The same product without the cut, so BelowOneCoinPaysNothing still earns 0.4.
    double exp;
};
// googletest finds this by the argument's type and shows the row's name in failures instead of its
// raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }

class TripPayout : public ::testing::TestWithParam<PayoutCase> {
protected:
    void SetUp() override {
        game::GameSettings::Reset();
        // A copy: the edits below reach the game only through Override. Gold and experience get
        // the same coefficient and bonus, so one row can predict both results.
        game::GameSettings s = game::GameSettings::Instance();
        const PayoutCase& c = GetParam();
        s.goldEconomics.trainIncomeCoefficient = c.incomeCoefficient;
        s.goldEconomics.coinsBonus = c.bonus;
        s.expirienceEconomics.trainIncomeCoefficient = c.incomeCoefficient;
        s.expirienceEconomics.coinsBonus = c.bonus;
        game::GameSettings::Override(s);
    }
    // The settings are global, so a row's values would otherwise leak into later tests.
    void TearDown() override { game::GameSettings::Reset(); }
};

TEST_P(TripPayout, CoinsAreCutBeforeTheStageAndExperienceIsNeverRounded) {
    const PayoutCase& c = GetParam();
    const game::Coins coins =
        game::TrainProfit::TripCoins(c.railValue, c.boosterEffect, c.pointsCoefficient, c.stage);
    EXPECT_EQ(coins.ToString(), std::to_string(c.coins));
    const double exp = game::TrainProfit::TripExperience(c.railValue, c.boosterEffect, c.pointsCoefficient, c.stage);
    // The tolerance is relative but never below 1e-6: 0.4 is held to 1e-6 and 200 to 2e-4. Inputs
    // such as 1.05f are not exact, so plain equality would be too strict.
    EXPECT_NEAR(exp, c.exp, 1e-6 * std::max(1.0, c.exp));
}

// (value × coefficient + bonus) × booster × income coefficient, cut, × stage.
INSTANTIATE_TEST_SUITE_P(
    Formulas, TripPayout,
    ::testing::Values(
        PayoutCase{"RailValueTimesCoefficient", 1000, 0.04, 0, 1, 1, 1, 40, 40},
        PayoutCase{"BelowOneCoinPaysNothing", 10, 0.04, 0, 1, 1, 1, 0, 0.4},
        // 40.9 per stage: three times 40, not the cut of 122.7
        PayoutCase{"CutBeforeTheStage", 1022.5, 0.04, 0, 1, 1, 3, 120, 122.7},
        PayoutCase{"IncomeCoefficientMultiplies", 1000, 0.04, 0, 1, 2.5f, 2, 200, 200},
        // (4 + 15.3) × 1.05 = 20.265
        PayoutCase{"BonusThenBooster", 100, 0.04, 15.3f, 1.05f, 1, 1, 20, 20.265},
        PayoutCase{"BonusAloneOnAZeroRail", 0, 0.04, 15.3f, 1, 1, 2, 30, 30.6}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

class Trips : public trainstest::TrainWorld {
protected:
    // The base fixture goes first, so the overrides are laid over whatever settings it leaves.
    void SetUp() override {
        TrainWorld::SetUp();
        game::GameSettings s = game::GameSettings::Instance();
        s.goldEconomics = {0.04, 15.3f};
        s.expirienceEconomics.trainIncomeCoefficient = 0.04;
        s.expirienceEconomics.coinsBonus = 15.3f;
        s.costs.baseRoadCost = 11;
        s.roadCostMul = 2;
        // One unit a second makes the 3-unit rail last 3 seconds, about 180 frames, well inside
        // the 400-step limits below.
        s.trainSpeed = 1;
        game::GameSettings::Override(s);
    }
    game::Coins Coins() const { return Player()->coinsCount; }
};

// P11 (region A, open index 0) to S13 (region D, open index 3), 3 units apart: the rail's
// value is 2^3 × 11 × 3 = 264 and the coefficient (1 + 1) / 1 = 2.
TEST_F(Trips, TheFirstTripPaysAtTheFarEndWithTheLargerOpenIndex) {
    StartTrains();
    // The order matters: region 4 is opened last and so gets open index 3, which the expected pay
    // depends on. The asserts below confirm it.
    OpenRegions({2, 3, 4});
    ASSERT_EQ(R(4)->OpenIndex(), 3);
    ASSERT_EQ(R(1)->OpenIndex(), 0);
    const game::Coins start = Coins();
    const double startExp = Player()->expCount;
    // A place no station in this test has, so the later check cannot pass on an untouched value.
    engine::Vec3 risesAt{-1, -1, -1};
    int changes = 0;
    game::GameController::onCoinsChange().Add(this, [&](const game::Coins&, const game::Coins&, engine::Vec3 at) {
        risesAt = at;
        ++changes;
    });
    Connect(11, 13);
    world->Step(2);
    game::Train* train = TrainOf(11);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(changes, 0) << "nothing is paid at spawn";
    const double spawned = engine::Time::time();

    ASSERT_TRUE(StepUntil([&] { return changes > 0; }, 400));
    // Two frames of slack, because the clock is read after the two steps in which the train
    // appeared and may already have moved.
    EXPECT_GE(engine::Time::time() - spawned, 3.0 - 2.0 / 60) << "paid before the train covered the 3 units";
    // trunc((264 × 0.04 + 15.3) × 2) = trunc(51.72) = 51
    EXPECT_EQ((Coins() - start).ToString(), "51");
    // The bonus is held as a float, so the expected value widens that same float. The result,
    // about 51.72, keeps the fraction the coins lose.
    EXPECT_NEAR(Player()->expCount - startExp, (264 * 0.04 + static_cast<double>(15.3f)) * 2, 1e-6);
    // The coins rise at the station the train left.
    EXPECT_EQ(risesAt.x, 0);
    EXPECT_EQ(risesAt.y, 4);
    // By the time the pay is seen the train has already arrived and turned round for the way back.
    EXPECT_EQ(train->currentConnector(), S(13));
    EXPECT_EQ(train->targetConnector(), S(11));
    game::GameController::onCoinsChange().Remove(this);
}

// Upgraded twice while it runs: the coefficient becomes (3 + 1) / 1 = 4 and the train
// pays three times the cut amount: trunc((10.56 + 15.3) × 4) × 3 = 103 × 3.
TEST_F(Trips, AnUpgradeWhileRunningPaysTheNewStageOnTheCutAmount) {
    StartTrains();
    OpenRegions({2, 3, 4});
    Connect(11, 13);
    // Half a second at speed 1 leaves the train about half a unit along, so the upgrades come
    // before its first pay.
    world->Step(30);
    game::Train* train = TrainOf(11);
    ASSERT_NE(train, nullptr);
    P(11)->UpgradeConnector();
    P(11)->UpgradeConnector();
    EXPECT_EQ(train->stage(), 3);
    // Read after the upgrades, so the difference holds the trip alone.
    const game::Coins start = Coins();
    ASSERT_TRUE(StepUntil([&] { return Coins() != start; }, 400));
    // 25.86 × 4 = 103.44 is cut to 103 and then tripled. Cutting last would give 310.
    EXPECT_EQ((Coins() - start).ToString(), "309");
}

}  // namespace
