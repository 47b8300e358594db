// The purse, experience, levels and keys through the controller.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/active_object.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"
#include "../support/game_world.h"

using namespace game;
using testsupport::GameWorld;

namespace {

// A level table where level L completes at 100 × L experience.
GameSettings TestSettings() {
    GameSettings s;
    s.expirienceEconomics.experienceForLevels.clear();
    // Eleven entries go in, so the index is the level itself: entry 3 is 300. push_back appends,
    // so entries left in the table would break that match.
    for (int i = 0; i <= 10; ++i) s.expirienceEconomics.experienceForLevels.push_back(100.f * i);
    s.expirienceEconomics.maxLevel = 10;
    s.startCoins = 50;
    s.newGamePlusCoins = 150;
    s.startRegionCost = 100;
    return s;
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::Override(TestSettings());
        ASSERT_TRUE(world.LoadSave());
        engine::GameObject::Create("ActiveObject")->AddComponent<ActiveObject>();
        engine::GameObject* go = engine::GameObject::Create("GameController");
        counter = go->AddComponent<ExperienceCounter>();
        gc = go->AddComponent<GameController>();
        gc->ExpirienceCounter = counter;
        // Both change events are reached through static functions and can outlive the fixture.
        // `this` is the subscription key, and TearDown removes the handlers by it; one left behind
        // would write into a destroyed test.
        GameController::onCoinsChange().Add(this, [this](const Coins& total, const Coins& delta, engine::Vec3) {
            coinEvents.push_back({total, delta, engine::Time::frameCount()});
        });
        GameController::onLevelChange().Add(this, [this](int l) { levels.push_back(l); });
    }
    void TearDown() override {
        GameController::onCoinsChange().Remove(this);
        GameController::onLevelChange().Remove(this);
        GameSettings::Reset();
    }
    UserRecord* player() { return UserDBManager::user->Current(); }

    struct CoinEvent {
        Coins total, delta;
        uint64_t frame;
    };
    GameWorld world{"controller"};
    GameController* gc = nullptr;
    ExperienceCounter* counter = nullptr;
    std::vector<CoinEvent> coinEvents;
    std::vector<int> levels;
};

}  // namespace

TEST_F(ControllerTest, SpendingIsRefusedBeyondThePurseAndZeroAlwaysSucceeds) {
    EXPECT_EQ(gc->GetCoins(), Coins(50));
    EXPECT_FALSE(gc->TryRemoveCoins(Coins(51)));
    EXPECT_TRUE(coinEvents.empty());
    // The refused payment above raised no event, but a payment of zero does, with a delta of 0.
    // That makes the count below exactly one.
    EXPECT_TRUE(gc->TryRemoveCoins(Coins(0)));
    ASSERT_EQ(coinEvents.size(), 1u);
    EXPECT_EQ(coinEvents[0].delta, Coins(0));
    // The limit is inclusive: 50 from a purse of 50 leaves 0, and spending is reported as a
    // negative delta.
    EXPECT_TRUE(gc->TryRemoveCoins(Coins(50)));
    EXPECT_EQ(coinEvents.back().delta, Coins(-50));
    EXPECT_EQ(gc->GetCoins(), Coins(0));
}

TEST_F(ControllerTest, IncomeIsSavedWithItsPosition) {
    gc->AddCoins(Coins::Pow(10, 30), {3, 4, 0});
    EXPECT_EQ(gc->savedPosition(), (engine::Vec3{3, 4, 0}));
    // The file holds the new purse: reopen it in a second world on the same folder.
    std::string dir = world.dir();
    world.KeepDir();
    GameSettings::Override(TestSettings());
    Coins expected = Coins(50) + Coins::Pow(10, 30);
    {
        // Drops the first engine and the static user database, so the purse read below has to come
        // from the folder on disk.
        world.engine.reset();
        UserDBManager::ResetForTests();
        GameWorld again("again", dir);
        ASSERT_TRUE(again.LoadSave());
        EXPECT_EQ(UserDBManager::user->Current()->coinsCount, expected);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ControllerTest, OneLevelPerChangeEvenWhenTheIncomeCoversSeveral) {
    gc->AddExp(1);  // level 0 completes at capacity(0) = 0
    EXPECT_EQ(levels, std::vector<int>{1});
    // The total is now 351, past 100, 200 and 300, yet one AddExp call raises the level by one
    // step at most. The two later calls of 1 point work off the backlog: 352 gives level 3 and 353
    // gives level 4, which would need 400 to complete.
    gc->AddExp(350);  // covers levels 1, 2 and 3
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    gc->AddExp(1);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    gc->AddExp(1);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ControllerTest, AtTheTopLevelEveryIncomeRaisesTheLevelAgain) {
    // Writing the record directly raises no level event. Both entries in `levels` therefore come
    // from AddExp, which reports 10 again each time while the level stays at maxLevel.
    player()->level = 10;
    gc->AddExp(5000);
    gc->AddExp(1);
    EXPECT_EQ(levels, (std::vector<int>{10, 10}));
    EXPECT_EQ(gc->GetLevel(), 10);
}

TEST_F(ControllerTest, ProgressIsMeasuredWithinTheLevel) {
    player()->level = 3;  // from capacity(2) = 200 to capacity(3) = 300
    // (250 - 200) / (300 - 200) = 0.5. For 150 the same formula gives -50 / 100.
    EXPECT_FLOAT_EQ(counter->GetLevelProgres(250), 0.5f);
    EXPECT_FLOAT_EQ(counter->GetLevelProgres(150), -0.5f);  // not clamped
    player()->level = 0;  // levels 0 and 1 share the range 0..capacity(1)
    EXPECT_FLOAT_EQ(counter->GetLevelProgres(25), 0.25f);
}

TEST_F(ControllerTest, KeysGoThroughThePlayerTable) {
    int changes = 0;
    UserTable::onChangeKeyCount.Add(this, [&](int) { ++changes; });
    gc->SetKeys(3);
    EXPECT_EQ(gc->GetKeys(), 3);
    gc->SetKeys(1);
    EXPECT_EQ(gc->GetKeys(), 1);
    // Setting the value it already has raises no event, so three calls count as two changes.
    gc->SetKeys(1);
    EXPECT_EQ(changes, 2);
    UserTable::onChangeKeyCount.Remove(this);
}

TEST_F(ControllerTest, StatsToZeroSetsThePurseOnThreeConsecutiveFrames) {
    gc->AddExp(150);
    gc->SetKeys(2);
    coinEvents.clear();
    // The purse goes to newGamePlusCoins (150), not to startCoins (50). It is set again in each of
    // three frames, so the second event has the same total and a delta of 0.
    gc->StatsToZero();
    world.Step(3);
    ASSERT_EQ(coinEvents.size(), 3u);
    for (const auto& e : coinEvents) EXPECT_EQ(e.total, Coins(150));
    EXPECT_EQ(coinEvents[1].frame, coinEvents[0].frame + 1);
    EXPECT_EQ(coinEvents[2].frame, coinEvents[1].frame + 1);
    EXPECT_EQ(coinEvents[1].delta, Coins(0));
    EXPECT_EQ(gc->GetExp(), 0.0);
    EXPECT_EQ(gc->GetKeys(), 0);
}

TEST_F(ControllerTest, OldSavesGetTheirExperienceFromTheLevelTable) {
    struct Case { int level; bool recalculated; double before; double after; };
    const Case cases[] = {
        {5, false, 7, 400},   // capacity(4)
        {0, false, 7, 0},     // below level 1
        {1, false, 7, 0},     // capacity(0) = 0 is not positive
        {5, true, 7, 7},      // already in line
    };
    for (const auto& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Counter");
        auto* ec = go->AddComponent<ExperienceCounter>();
        go->AddComponent<ExpToCurrentLevelSetter>(ec);
        player()->level = c.level;
        player()->expCount = c.before;
        player()->expRecalculated = c.recalculated;
        // No frame has run since the record was changed, so the correction must happen during this
        // call. It also sets expRecalculated, which is what keeps the last case at 7.
        ec->GetLevelProgres(player()->expCount);
        EXPECT_EQ(static_cast<double>(player()->expCount), c.after) << c.level;
        EXPECT_TRUE(player()->expRecalculated);
        engine::GameObject::Destroy(go);
        // Lets the destruction take effect before the next case creates its own counter.
        world.Step();
    }
}
