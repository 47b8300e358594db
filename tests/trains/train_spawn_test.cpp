// When trains appear, what they look like, and what a restart, a new game and the speed
// booster do to them.
#include <gtest/gtest.h>

#include "game/boosters/boosters_ui.h"
#include "game/boosters/speed_booster.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "train_world.h"

namespace {

// Follows trains from the first connection through upgrades, a restart, a new game and a speed
// boost. The tests act on points and rails, step the world so the spawn can happen, then look the
// trains up by their point and check stage, look, colour and speed. A spawn needs a further frame
// after the connection, so checks made straight after Connect would find no train. The expected
// colours and speeds come from the settings made in SetUp.
class Spawning : public trainstest::TrainWorld {
protected:
    void SetUp() override {
        TrainWorld::SetUp();
        game::GameSettings s = game::GameSettings::Instance();
        // ExpectLineColour has this 0.8 written into its expectations, so the two must change
        // together.
        s.trainColorMultiply = 0.8f;
        s.trainSpeed = 1.5f;
        game::GameSettings::Override(s);
    }
    void TearDown() override {
        // The event is reached without an instance and outlives the fixture, so a handler left on
        // it would be called in later tests with references to locals that are gone. Doing it here
        // also covers a test that stops early on a failed assert.
        game::Point::onTrainSpawn().Remove(this);
        TrainWorld::TearDown();
    }
    // Only the look of the train's stage is shown.
    static void ExpectLook(game::Train* t, int stage) {
        for (size_t i = 0; i < t->trainStages.size(); ++i)
            EXPECT_EQ(t->trainStages[i].trainStageObject->activeSelf(), static_cast<int>(i) == stage - 1)
                << "look " << i + 1 << " of a stage-" << stage << " train";
    }
    static void ExpectLineColour(game::Train* t, game::ConnectorColor line) {
        const engine::Color c = game::ColorSetter::GetColor(line);
        const engine::Color body = t->_trainStage()->trainSpriteRenderer->color;
        EXPECT_FLOAT_EQ(body.r, c.r * 0.8f);
        EXPECT_FLOAT_EQ(body.g, c.g * 0.8f);
        EXPECT_FLOAT_EQ(body.b, c.b * 0.8f);
        // Only the colour channels are darkened; alpha stays at 1.
        EXPECT_FLOAT_EQ(body.a, 1.f);
    }
};

TEST_F(Spawning, APointSpawnsItsTrainOneFrameAfterItsFirstConnection) {
    StartTrains();
    int spawns = 0;
    game::Point::onTrainSpawn().Add(this, [&] { ++spawns; });
    // Connecting inside a running frame shows that the spawn waits for the next one, not merely
    // for the end of this call.
    DuringNextFrame([&] { Connect(7, 9); });
    EXPECT_EQ(trains->Count(), 0) << "spawned in the frame of the connection";
    EXPECT_EQ(TrainOf(7), nullptr);
    world->Step();
    ASSERT_EQ(trains->Count(), 2);
    // One for each end, since 7 and 9 are both points.
    EXPECT_EQ(spawns, 2);
    for (int id : {7, 9}) {
        game::Train* t = TrainOf(id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject()->parent(), trains->gameObject());
        EXPECT_TRUE(t->gameObject()->activeInHierarchy());
        EXPECT_EQ(t->stage(), 1);
        EXPECT_EQ(t->movePointIndex(), 1) << "a new train heads for the rail's centre";
        ExpectLook(t, 1);
        ExpectLineColour(t, game::ConnectorColor::Blue);
        EXPECT_FLOAT_EQ(t->moveSpeed(), 1.5f);
    }
    const auto info = trains->TrainsInfo();
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].name, "Train 0");
    EXPECT_EQ(info[1].name, "Train 1");
    // Each train starts on its own point, heading for the other.
    for (const auto& i : info) {
        EXPECT_TRUE((i.current == 7 && i.target == 9) || (i.current == 9 && i.target == 7)) << i.name;
        EXPECT_EQ(i.stage, 1);
    }
    // The loop above accepts either direction, so this rules out two trains that both started from
    // the same point.
    EXPECT_NE(info[0].current, info[1].current);

    // Stations own no train; a point that has one gets no second.
    DuringNextFrame([&] { Connect(15, 16); });
    world->Step();
    DuringNextFrame([&] { Connect(16, 17); });
    world->Step();
    // Two from before, one for P15 and one for P17. S16 adds none, and the second rail gives P15
    // nothing new.
    EXPECT_EQ(trains->Count(), 4);
    EXPECT_EQ(spawns, 4);
    EXPECT_EQ(trains->TrainsInfo()[3].name, "Train 3");
}

TEST_F(Spawning, ATrainStartsAtItsPointsStageAndGrowsWithIt) {
    StartTrains();
    // Upgraded before there is a train, so the stage has to be taken from the point at spawn.
    P(7)->UpgradeConnector();
    ASSERT_EQ(P(7)->stage, 2);
    Connect(7, 9);
    world->Step(2);
    game::Train* seven = TrainOf(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->stage(), 2);
    ExpectLook(seven, 2);
    ExpectLineColour(seven, game::ConnectorColor::Blue);
    // The stage belongs to the train's own point: sharing the rail with P7 does not raise it.
    EXPECT_EQ(TrainOf(9)->stage(), 1);

    world->Step(20);  // under way
    P(7)->UpgradeConnector();
    EXPECT_EQ(seven->stage(), 3);
    ExpectLook(seven, 3);
    ExpectLineColour(seven, game::ConnectorColor::Blue);
    EXPECT_EQ(TrainOf(9)->stage(), 1);
    // The longer look is drawn with the train's order at once.
    const int body = seven->_trainStage()->trainSpriteRenderer->sortingOrder;
    // Bands are 12 apart, so index 3 starts at 36, and a train's lowest offset is 3, which makes
    // 39. It is a lower bound because the other direction uses offset 5 and a nearby station can
    // raise the order.
    EXPECT_GE(body, 3 * 12 + 3);
    EXPECT_EQ(seven->_trainStage()->PointsSortingOrder(), body + 1);
}

TEST_F(Spawning, RestoredRailsSpawnTheTrainsAgainAtTheSavedStage) {
    StartTrains();
    Connect(7, 9);
    Connect(15, 16);
    world->Step(2);
    // Upgraded while its train exists, so the restart must bring back a stage the point reached
    // after connecting.
    P(9)->UpgradeConnector();
    ASSERT_EQ(trains->Count(), 3);

    StartTrains();  // a restart on the same save
    // Restored rails do not spawn at once either; the trains come with the steps that follow.
    EXPECT_EQ(trains->Count(), 0);
    world->Step(2);
    // P7, P9 and P15; the station S16 has none.
    ASSERT_EQ(trains->Count(), 3) << "one train per connected point";
    ASSERT_NE(TrainOf(7), nullptr);
    ASSERT_NE(TrainOf(9), nullptr);
    ASSERT_NE(TrainOf(15), nullptr);
    EXPECT_EQ(TrainOf(9)->stage(), 2);
    EXPECT_EQ(TrainOf(7)->stage(), 1);
    ExpectLook(TrainOf(9), 2);
}

TEST_F(Spawning, ANewGameClearsTheTrainsAndAFreshOneSpawnsLater) {
    StartTrains();
    Connect(7, 9);
    world->Step(2);
    ASSERT_EQ(trains->Count(), 2);
    trains->NewGameClear();
    EXPECT_EQ(trains->Count(), 0);
    EXPECT_EQ(TrainOf(7), nullptr);
    world->Step();
    // The count and the lookup are checked straight after the clear, the child objects only once a
    // frame has run.
    EXPECT_EQ(trains->gameObject()->ChildCount(), 0u);

    Connect(15, 16);
    world->Step(2);
    ASSERT_EQ(trains->Count(), 1);
    // Numbering starts again from 0 after the clear.
    EXPECT_EQ(trains->TrainsInfo()[0].name, "Train 0");
    // Called on the point directly, without connecting it again, to show that the clear also made
    // the point forget its old train.
    P(7)->TrySpawnTrain();
    EXPECT_EQ(trains->Count(), 2) << "a point whose train was cleared spawns a fresh one";
}

TEST_F(Spawning, TheSpeedBoosterRetimesRunningTrainsAndLaterOnes) {
    StartTrains();
    auto* panelObject = engine::GameObject::Create("Boosters");
    auto* panel = panelObject->AddComponent<game::BoostersUI>();
    auto* speed = engine::GameObject::Create("BoosterSpeedButton", panelObject)->AddComponent<game::SpeedBooster>();
    speed->saveIndex = 3;
    panel->boosters = {speed};
    Connect(7, 9);
    world->Step(2);
    ASSERT_EQ(trains->Count(), 2);
    // With the booster not yet raised the speed is the plain 1.5, which gives the base for the
    // ratios below.
    EXPECT_FLOAT_EQ(TrainOf(7)->moveSpeed(), 1.5f);

    speed->IncreaseBoosterLevel();  // 100 % -> 105 %
    // 1.5 × 1.05 = 1.575, in force at once: no step lies between the raise and this check.
    EXPECT_FLOAT_EQ(TrainOf(7)->moveSpeed(), 1.5f * 1.05f);
    EXPECT_FLOAT_EQ(TrainOf(9)->moveSpeed(), 1.5f * 1.05f);
    Connect(15, 16);
    world->Step(2);
    // This train was spawned after the raise, so it must pick the boosted speed up at its start.
    EXPECT_FLOAT_EQ(TrainOf(15)->moveSpeed(), 1.5f * 1.05f);

    // Moving at that speed: one frame covers speed × 1/60.
    game::Train* t = TrainOf(15);
    const engine::Vec3 before = t->gameObject()->position();
    world->Step();
    // 1.575 / 60 = 0.02625 units. Without the boost it would be 0.025, a gap of 0.00125 that the
    // tolerance of 0.0001 can tell apart.
    EXPECT_NEAR(engine::Vec3::Distance(before, t->gameObject()->position()), 1.5f * 1.05f / 60, 1e-4);
}

}  // namespace
