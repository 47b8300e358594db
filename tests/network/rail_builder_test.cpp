// Building and restoring rails on a small map: what a route build is given and pays,
// the reveal delays along a route, the saved rows and the restored shapes, keys, and
// the income coefficient.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "game/core/game_controller.h"
#include "game/network/color_setter.h"
#include "game/network/lines_average_points.h"
#include "game/network/mask_creator.h"
#include "game/network/masking_enumerator.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_line.h"
#include "game/network/rail_network_builder.h"
#include "game/persistence/user_db_manager.h"
#include "../map/map_scene_fixture.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds rails on a small map and checks what is paid, saved, revealed and restored. A test
// usually calls StartGame, sets coins and the price list, runs BuildRailsQueue, then reads the
// builder's rails, the saved rows and the mask creator's delays. Restart drops the world and
// starts again from the save, which separates what was stored from what was merely in memory. The
// Coefficient fixture further down needs neither map nor save and feeds handmade stations straight
// to the builder.
class RailBuilding : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        // The angle is static and shapes the bend of new rails, so a value left by an earlier test
        // would change the results.
        LinesAveragePoints::dragAngle = 0;
        RailBuilder::onRailBuildFX().Add(this, [this] { ++buildFX; });
    }
    void TearDown() override {
        // The event is static and the handler captures this fixture, so it has to go before the
        // fixture does.
        RailBuilder::onRailBuildFX().Remove(this);
        MapWorld::TearDown();
    }
    // The save, the rail network, then the map's start-up (which restores the rails).
    void StartGame() {
        OpenSave();
        // The network has to exist before StartMap, which restores the saved rails into it.
        network = BuildRailNetwork(nullptr);
        StartMap();
    }
    void Restart() {
        // Rail and station pointers taken before this are dead afterwards. Tests copy the values
        // they want to compare, such as a bend, before calling Restart.
        world.reset();
        StartGame();
    }
    RailBuilder* Builder() const { return network.builder; }
    GameController* GC() const { return GameController::Instance(); }
    void SetCoins(long coins) { GC()->SetCoins(coins); }
    std::vector<Connector*> Route(std::initializer_list<int> ids) const {
        std::vector<Connector*> out;
        for (int id : ids) out.push_back(S(id));
        return out;
    }
    std::vector<Connection> Rows() const {
        std::vector<Connection> out;
        // Rows come out in the order of the id they are stored under, and ids above 10 are not
        // looked at. A row is listed under its smaller id, so it appears once.
        for (int id = 1; id <= 10; ++id)
            for (const Connection& c : UserDBManager::userConnections->GetConnections(id)) out.push_back(c);
        return out;
    }
    // A reveal that has ended is no longer in the list, so tests step the world to clear out
    // earlier rails.
    std::vector<float> RevealDelays() const {
        std::vector<float> out;
        for (const MaskingEnumerator* e : network.maskCreator->MaskingEnumerators()) out.push_back(e->Delay());
        return out;
    }
    // Returns a reference into the map content. Edits have to be made before StartGame and
    // followed by Reindex.
    StationContent& Content(int id) {
        for (auto& a : content.areas)
            for (auto& r : a.regions)
                for (auto& s : r.stations)
                    if (s.id == id) return s;
        throw std::logic_error("no station " + std::to_string(id));
    }

    RailNetwork network;
    int buildFX = 0;
};

TEST_F(RailBuilding, ARouteOverAnExistingRailPaysAndBuildsOnlyTheMissingOne) {
    StartGame();
    SetCoins(100);
    GC()->roadPrices = {10};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2})));
    ASSERT_EQ(Builder()->rails.size(), 1u);
    Rail* ab = Builder()->rails[0];
    world->Step(60);  // its reveal ends

    // A-B-C with A-B built: the price list holds B-C alone.
    GC()->roadPrices = {15};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2, 3})));
    // 100 - 10 - 15 = 75: the second build pays for B-C and does not charge A-B again.
    EXPECT_EQ(GC()->GetCoins(), Coins(75));
    EXPECT_EQ(buildFX, 2);
    ASSERT_EQ(Builder()->rails.size(), 2u);
    Rail* bc = Builder()->rails[1];
    EXPECT_EQ(bc->startConnector, S(2));
    EXPECT_EQ(bc->endConnector, S(3));
    EXPECT_THAT(S(1)->Rails, ElementsAre(ab));
    EXPECT_THAT(S(2)->Rails, ElementsAre(ab, bc));
    EXPECT_THAT(S(2)->connections, ElementsAre(S(1), S(3)));
    // The existing rail adds no waiting time, so the single new one starts at delay 0.
    EXPECT_THAT(RevealDelays(), ElementsAre(0.f));
    const Vec2 bend = bc->CenterPosition().xy();
    EXPECT_THAT(Rows(), ElementsAre(Connection{1, 2, ab->CenterPosition().xy()}, Connection{2, 3, bend}));
    // This list must be empty again once the build is over; the lasting links are in connections.
    for (int id : {1, 2, 3}) EXPECT_THAT(S(id)->connectingConnections, IsEmpty());
}

TEST_F(RailBuilding, EachRailOfARouteWaitsForTheOnesBeforeIt) {
    StartGame();
    SetCoins(100);
    GC()->roadPrices = {10, 12};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2, 3})));
    // 100 - 10 - 12 = 78, one price for each of the two new rails.
    EXPECT_EQ(GC()->GetCoins(), Coins(78));
    ASSERT_EQ(Builder()->rails.size(), 2u);
    // sum × speed × frame time, sum = 0.9 × the straight length of the first rail.
    const float first = Builder()->rails[0]->LineDistance();
    EXPECT_NEAR(first, std::sqrt(2.f), 1e-5);
    const std::vector<float> delays = RevealDelays();
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_FLOAT_EQ(delays[0], 0);
    // 0.9 × 1.4142 × 10 / 60 is about 0.212, the wait before the second rail starts to show.
    EXPECT_NEAR(delays[1], 0.9f * first * 10 / 60, 1e-5);
    // The rail object exists and is paid for at once, but it counts as built only after its
    // reveal.
    EXPECT_FALSE(Builder()->rails[1]->IsBuilded());
    world->Step(120);
    EXPECT_TRUE(Builder()->rails[0]->IsBuilded());
    EXPECT_TRUE(Builder()->rails[1]->IsBuilded());
}

TEST_F(RailBuilding, AnUnaffordableRoadBuildsAndPaysNothing) {
    StartGame();
    SetCoins(5);
    // The sum 3 + 4 = 7 exceeds 5, while the first rail alone would be affordable. The route is
    // therefore refused as a whole, not built in part.
    GC()->roadPrices = {3, 4};
    EXPECT_FALSE(Builder()->BuildRailsQueue(Route({1, 2, 3})));
    EXPECT_EQ(GC()->GetCoins(), Coins(5));
    EXPECT_EQ(buildFX, 0);
    EXPECT_THAT(Builder()->rails, IsEmpty());
    EXPECT_THAT(Rows(), IsEmpty());
    for (int id : {1, 2, 3}) {
        EXPECT_THAT(S(id)->connections, IsEmpty());
        EXPECT_THAT(S(id)->connectingConnections, IsEmpty());
    }
}

TEST_F(RailBuilding, TheRowKeepsTheSmallerIdFirstAndTheRestoredRailItsBend) {
    // Far enough apart that the first leg's direction depends on the shared snapped
    // direction, and coloured differently from either end.
    Content(3).position = {6, 4};
    // The second number of an entry scales the line's colour: 0.5 for neighbour 3 is what halves
    // the green checked after the restart.
    Content(2).neighbours = {{1, 1}, {3, 0.5f}};
    content.Reindex();
    StartGame();
    SetCoins(1000);
    GC()->roadPrices = {10};
    // Set before the build, because the bend is worked out from the angle in force at that moment.
    LinesAveragePoints::dragAngle = 225;
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({3, 2})));  // dragged from station 3
    Rail* built = Builder()->rails.at(0);
    EXPECT_EQ(built->startConnector, S(3));
    EXPECT_EQ(built->gameObject()->name, "Rail [S3 - S2]");
    const Vec3 bend = built->CenterPosition();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The drag went from 3 to 2, yet the row is stored as 2, 3. The bend is the same from either
    // end, so swapping the ids loses nothing but the direction.
    EXPECT_EQ(rows[0].firstID, 2);
    EXPECT_EQ(rows[0].secondID, 3);
    EXPECT_EQ(rows[0].centerPoint, bend.xy());

    LinesAveragePoints::dragAngle = 180;  // today's drag would bend it elsewhere
    // Guards the test itself: if 180 gave the same bend, the comparison after the restart could
    // not tell a loaded bend from a recalculated one.
    ASSERT_NE(LinesAveragePoints::Calculate({6, 4, 0}, {1, 2, 0}).Center().xy(), bend.xy());
    LinesAveragePoints::dragAngle = 180;
    Restart();
    ASSERT_EQ(Builder()->rails.size(), 1u);
    Rail* restored = Builder()->rails[0];
    EXPECT_EQ(restored->startConnector, S(2)) << "a restored rail starts at the smaller id";
    EXPECT_EQ(restored->endConnector, S(3));
    EXPECT_EQ(restored->CenterPosition().xy(), bend.xy());
    // Point 1 of the line is the bend, so the drawn shape is checked as well as the stored centre.
    EXPECT_EQ(restored->PointOf(1).xy(), bend.xy());
    const engine::Color green = ColorSetter::GetColor(ConnectorColor::Green);
    const engine::Color c = restored->Line()->Color();
    EXPECT_FLOAT_EQ(c.r, green.r * 0.5f) << "the colour comes from station 2's entry for 3";
    // The factor 0.5 must not touch alpha, or the line would turn see-through.
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_TRUE(restored->IsBuilded());
    EXPECT_THAT(network.maskCreator->MaskingEnumerators(), IsEmpty()) << "restored rails are not revealed";
    EXPECT_THAT(S(2)->connections, ElementsAre(S(3)));
    EXPECT_THAT(S(3)->connections, ElementsAre(S(2)));
}

TEST_F(RailBuilding, TheCompletingRailEarnsTheKeyAndRestoringEarnsNone) {
    StartGame();
    SetCoins(1000);
    GC()->roadPrices = {10, 10};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2, 3})));
    // The second rail connects the last station of region 1, and that earns one key for the
    // region, not one per rail.
    EXPECT_EQ(Player()->keyCount, 1);
    world->Step(60);

    Restart();
    EXPECT_EQ(Builder()->rails.size(), 2u);
    EXPECT_TRUE(R(1)->IsAllPointsConnected());
    // The restored rails complete the region again during loading. A key granted for that would
    // make this 2.
    EXPECT_EQ(Player()->keyCount, 1);
    EXPECT_EQ(S(2)->RailsCount(), 2);
}

TEST_F(RailBuilding, ASavedRowForAMissingStationIsSkipped) {
    OpenSave();
    // Rows are written straight to the save, between OpenSave and StartMap, which is why StartGame
    // is not used. No station has id 99, and this row is saved first, so skipping it must not stop
    // the valid one from loading.
    UserDBManager::userConnections->SaveConnection({1, 99, {0, 0}});
    UserDBManager::userConnections->SaveConnection({1, 2, {0.5f, 1.5f}});
    network = BuildRailNetwork(nullptr);
    StartMap();
    ASSERT_EQ(Builder()->rails.size(), 1u);
    EXPECT_EQ(Builder()->rails[0]->endConnector, S(2));
}

TEST_F(RailBuilding, ANewGameClearsRailsStationsAndTheCoefficient) {
    StartGame();
    SetCoins(1000);
    GC()->roadPrices = {10, 10};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2, 3})));
    world->Step(3);  // mid-reveal
    // Kept aside because the rails list is emptied by the clearing, and the object's destruction
    // is checked afterwards.
    engine::GameObject* rail = Builder()->rails[0]->gameObject();
    ASSERT_FALSE(Builder()->connectors.empty());
    Builder()->NewGameClear();
    EXPECT_THAT(Builder()->rails, IsEmpty());
    EXPECT_THAT(Builder()->connectors, IsEmpty());
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 1);
    EXPECT_TRUE(rail->destroyed());
    EXPECT_THAT(network.maskCreator->MaskingEnumerators(), IsEmpty());
    EXPECT_FALSE(S(1)->onBeginDrag.Contains(Builder())) << "the drag is no longer listened to";
    // Runs on past the time the reveals would have taken, so that work still holding a destroyed
    // rail would show up here.
    world->Step(60);
}

// The stations' drag events reach the rail drawing.
struct DrawingSpy : RailDrawing {
    int begins = 0, drags = 0, ends = 0;
    void RailBegin(DragControl*) override { ++begins; }
    void RailDrag(Vec3) override { ++drags; }
    void RailEnd(Vec3) override { ++ends; }
    void ResetVisuals() override {}
};

TEST_F(RailBuilding, StationsOfAnOpenedAreaAreListenedToOnce) {
    StartGame();
    DrawingSpy spy;
    // The builder keeps a plain pointer to this local spy, so it is set back to null before the
    // spy goes out of scope.
    Builder()->railDrawing = &spy;
    const size_t count = Builder()->connectors.size();
    Builder()->AddConnectors({S(1)});  // again: no second entry, no second handler
    EXPECT_EQ(Builder()->connectors.size(), count);
    S(1)->onBeginDrag.Raise(S(1));
    S(1)->onDrag.Raise({1, 1, 0});
    S(1)->onEndDrag.Raise({1, 1, 0});
    // A handler added twice would make these counts 2.
    EXPECT_EQ(spy.begins, 1);
    EXPECT_EQ(spy.drags, 1);
    EXPECT_EQ(spy.ends, 1);
    Builder()->railDrawing = nullptr;
}

}  // namespace

namespace {

TEST_F(RailBuilding, TheCoefficientFollowsEveryRailAndStageChange) {
    StartGame();
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 1) << "nothing connected";
    // From here on the value is the sum of the stages of connected stations, Points included,
    // divided by the number of connected Stations. Station 2 is the only one of those here, so the
    // divisor stays 1.
    SetCoins(1000);
    GC()->roadPrices = {10};
    ASSERT_TRUE(Builder()->BuildRailsQueue(Route({1, 2})));  // Point 1 and Station 2
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 2);        // (1 + 1) / 1
    S(2)->UpgradeConnector();                                   // a Station's upgrade pays too
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 3);        // (1 + 2) / 1
    S(1)->UpgradeConnector();
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 4);        // (2 + 2) / 1
    S(3)->IncreaseStage();                                      // not connected: no weight
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 4);
    world->Step(60);
    Restart();
    EXPECT_FLOAT_EQ(Builder()->PointsCoefficient(), 4) << "restored rails and stages count too";
}

// Stations made by hand, without a map or a save.
class Coefficient : public ::testing::Test {
protected:
    // The concrete type matters: a Station counts in the divisor, while a Point adds its stage to
    // the sum alone.
    Connector* Make(bool isStation, int stage, bool connected) {
        engine::GameObject* o = engine::GameObject::Create("S" + std::to_string(made.size()));
        Connector* c = isStation ? static_cast<Connector*>(o->AddComponent<Station>())
                                 : static_cast<Connector*>(o->AddComponent<Point>());
        c->stage = stage;
        if (connected) c->connections.push_back(c);  // any entry counts as a connection
        made.push_back(c);
        return c;
    }
    testsupport::GameWorld world{"coefficient"};
    std::vector<Connector*> made;
};

TEST_F(Coefficient, AllStagesOverTheNumberOfConnectedStations) {
    struct Entry {
        bool isStation;
        int stage;
        bool connected;
    };
    // First case: (1 + 2 + 1 + 1 + 1) / 2 = 3. Raising one Station by a stage gives 7 / 2 = 3.5.
    // With no connected Station the divisor would be 0, and the result is 1 whatever the Points'
    // stages are.
    const struct {
        const char* name;
        std::vector<Entry> stations;
        float expected;
    } cases[] = {
        {"two Stations at 1 and 2, three Points at 1",
         {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 1, true}, {false, 1, true}}, 3.f},
        {"the same with the Station at 2 raised to 3: more, not less",
         {{true, 1, true}, {true, 3, true}, {false, 1, true}, {false, 1, true}, {false, 1, true}}, 3.5f},
        {"every station at stage 1", {{true, 1, true}, {true, 1, true}, {false, 1, true}}, 1.5f},
        {"no connected Station", {{false, 3, true}, {false, 1, true}, {true, 3, false}}, 1.f},
        {"unconnected stations weigh nothing", {{true, 1, true}, {false, 2, true}, {false, 3, false}}, 3.f},
        {"Stations alone", {{true, 2, true}, {true, 3, true}}, 2.5f},
        {"nothing at all", {}, 1.f},
    };
    // One builder serves all cases, so the coefficient has to be worked out afresh and not carried
    // over from the case before.
    auto* builder = engine::GameObject::Create("RailBuilder")->AddComponent<RailBuilder>();
    for (const auto& c : cases) {
        // Forgets the pointers but leaves the earlier objects in the world. They do not count,
        // because the builder's list is replaced below.
        made.clear();
        for (const Entry& e : c.stations) Make(e.isStation, e.stage, e.connected);
        builder->connectors = made;
        builder->RecalculatePointsCoefficient();
        EXPECT_FLOAT_EQ(builder->PointsCoefficient(), c.expected) << c.name;
    }
}

}  // namespace
