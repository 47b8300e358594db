// Where trains go: the hub's cursor, running on through two-way stations, turning back
// at termini with the shrink into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random.h"
#include "game/core/game_settings.h"
#include "train_world.h"

namespace {

class Routes : public trainstest::TrainWorld {
protected:
    void SetUp() override {
        TrainWorld::SetUp();
        game::GameSettings s = game::GameSettings::Instance();
        s.trainSpeed = 3;
        game::GameSettings::Override(s);
    }
    float DistanceTo(const game::Train* t, int station) const {
        return engine::Vec3::Distance(t->gameObject()->position(), S(station)->gameObject()->position());
    }
    // Picks a seed whose first draw over `count` is `wanted`, and seeds with it.
    static void SeedFor(int wanted, int count) {
        for (uint64_t seed = 1; seed < 1000; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, count) == wanted) {
                engine::Random::Seed(seed);
                return;
            }
        }
    }
};

struct HubCase {
    const char* name;
    int firstTarget;        // where the train leaves the hub for at spawn
    int cursorAdvance;      // cursor moves made on the hub before the train is back
    std::vector<int> next;  // the following departures from the hub
};
void PrintTo(const HubCase& c, std::ostream* os) { *os << c.name; }

class HubRoutes : public Routes, public ::testing::WithParamInterface<HubCase> {};

// The hub P2 is joined to S1, S3, S5 in that order and its cursor starts at 0. Back at
// the hub a train takes connections[Index()], and Index() once more when that is where it
// came from.
TEST_P(HubRoutes, TrainsLeaveAHubByItsCursorNeverStraightBack) {
    const HubCase& c = GetParam();
    StartTrains();
    Connect(2, 1);
    Connect(2, 3);
    Connect(2, 5);
    const auto& links = S(2)->connections;
    const int wanted = static_cast<int>(std::find(links.begin(), links.end(), S(c.firstTarget)) - links.begin());
    SeedFor(wanted, 3);
    world->Step(2);
    game::Train* train = TrainOf(2);
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->targetConnector(), S(c.firstTarget));
    for (int i = 0; i < c.cursorAdvance; ++i) S(2)->Index();

    std::vector<int> departures;
    game::Connector* lastCurrent = train->currentConnector();
    ASSERT_TRUE(StepUntil(
        [&] {
            if (train->currentConnector() != lastCurrent) {
                lastCurrent = train->currentConnector();
                if (lastCurrent == S(2)) departures.push_back(train->targetConnector()->ID());
            }
            return departures.size() >= c.next.size();
        },
        3000));
    EXPECT_EQ(departures, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, HubRoutes,
    ::testing::Values(HubCase{"BackFromTheFirst", 1, 0, {3, 5, 1, 3}},
                      // the cursor lands on S3, where it came from: skipped to S5
                      HubCase{"BackFromTheSecondSkipsIt", 3, 0, {5, 1, 3, 5}},
                      HubCase{"BackFromTheThird", 5, 0, {3, 5, 1, 3}},
                      // the cursor is the station's: moved on by someone else, the
                      // train continues the cycle from there
                      HubCase{"CursorMovedByAnotherTrain", 1, 1, {5, 1, 3, 5}}),
    [](const ::testing::TestParamInfo<HubCase>& info) { return std::string(info.param.name); });

// P15 - S16 - P17: both trains run on through S16 every time, at full size there, and
// turn back at the ends.
TEST_F(Routes, TrainsRunOnThroughATwoWayStation) {
    StartTrains();
    Connect(15, 16);
    Connect(16, 17);
    world->Step(2);
    std::vector<game::Train*> running = {TrainOf(15), TrainOf(17)};
    ASSERT_NE(running[0], nullptr);
    ASSERT_NE(running[1], nullptr);
    std::vector<game::Connector*> last = {running[0]->currentConnector(), running[1]->currentConnector()};
    std::vector<game::Connector*> cameFrom = {nullptr, nullptr};
    int throughS16 = 0, turnedAtEnds = 0;
    for (int frame = 0; frame < 900; ++frame) {
        world->Step();
        for (size_t i = 0; i < running.size(); ++i) {
            game::Train* t = running[i];
            if (t->currentConnector() != last[i]) {
                cameFrom[i] = last[i];
                last[i] = t->currentConnector();
                if (last[i] == S(16)) {
                    ++throughS16;
                    EXPECT_NE(t->targetConnector(), cameFrom[i]) << "went back at a two-way station";
                } else {
                    ++turnedAtEnds;
                    EXPECT_EQ(t->targetConnector(), S(16));
                }
            }
            if (DistanceTo(t, 16) < 0.3f) {
                EXPECT_FLOAT_EQ(t->scaleValue(), 1.f) << "shrank at a two-way station";
            }
        }
    }
    EXPECT_GE(throughS16, 4);
    EXPECT_GE(turnedAtEnds, 4);
}

// P7 - P9 alone: two trains shuttle on one rail. Within the range of a terminus a train
// is sized by its distance to it, so it is of size 0 exactly on it.
TEST_F(Routes, ShuttlesShrinkIntoBothTerminiAndGrowOut) {
    StartTrains();
    builder->trainTemplate->trainScaleData->fromCurrentConnectorRange = 1;
    builder->trainTemplate->trainScaleData->toTargetConnectorRange = 1;
    Connect(7, 9);
    world->Step(2);
    std::vector<game::Train*> running = {TrainOf(7), TrainOf(9)};
    ASSERT_NE(running[0], nullptr);
    ASSERT_NE(running[1], nullptr);
    int onTerminus = 0, halfSize = 0;
    std::vector<int> termini = {0, 0};
    for (int frame = 0; frame < 600; ++frame) {
        world->Step();
        for (size_t i = 0; i < running.size(); ++i) {
            game::Train* t = running[i];
            const float d = std::min(DistanceTo(t, 7), DistanceTo(t, 9));
            const float expected = std::min(d, 1.f);
            ASSERT_NEAR(t->scaleValue(), expected, 1e-4f) << "frame " << frame << ", " << d << " from a terminus";
            ASSERT_NEAR(t->_trainStage()->trainStageObject->transform.localScale.x, expected, 1e-4f);
            if (d < 1e-5f) {
                ++onTerminus;
                EXPECT_LT(t->scaleValue(), 1e-5f);
            }
            if (std::abs(d - 0.5f) < 0.03f) ++halfSize;
            if (t->currentConnector() == S(7)) termini[0]++;
            if (t->currentConnector() == S(9)) termini[1]++;
        }
    }
    EXPECT_GT(onTerminus, 4) << "trains never stood on a terminus";
    EXPECT_GT(halfSize, 4);
    EXPECT_GT(termini[0], 0);
    EXPECT_GT(termini[1], 0);
}

}  // namespace
