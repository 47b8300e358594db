// Stations on the map: connections, the key of a fully connected region, saved rows,
// the stage's look and taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/physics2d.h"
#include "game/network/visual_station.h"
#include "map_scene_fixture.h"

using namespace game;
using maptest::MapWorld;
using ::testing::ElementsAre;

namespace {

// Lays rails in two ways that the key tests tell apart: Build goes through AddRail as new track,
// Restore through ReturnRail as track coming back. Meanwhile keyRegions collects, in order, every
// region that onKeyAdd reports.
class Stations : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        Connector::onKeyAdd().Add(this, [this](Region* r) { keyRegions.push_back(r); });
    }
    // The handler captures this fixture, while the event is reached through Connector and not
    // through the fixture. It has to go before the fixture does, or a later key would push into a
    // destroyed vector.
    void TearDown() override {
        Connector::onKeyAdd().Remove(this);
        MapWorld::TearDown();
    }
    // Rails are only held by pointer here; distinct addresses stand for distinct rails.
    Rail* NewRail() { return reinterpret_cast<Rail*>(&railTokens[usedRails++]); }
    // What the rail builder does for a new rail between two stations.
    void Build(int a, int b) {
        // TryConnection fills only the list of the station it is called on, so both ends are
        // asked. A failed ASSERT leaves Build alone; the calling test runs on.
        ASSERT_TRUE(S(a)->TryConnection(S(b)));
        ASSERT_TRUE(S(b)->TryConnection(S(a)));
        Rail* rail = NewRail();
        S(a)->AddRail(rail);
        S(b)->AddRail(rail);
    }
    void Restore(int a, int b) {
        S(a)->TryConnection(S(b));
        S(b)->TryConnection(S(a));
        Rail* rail = NewRail();
        S(a)->ReturnRail(rail);
        S(b)->ReturnRail(rail);
    }
    int Keys() const { return Player()->keyCount; }

    std::vector<Region*> keyRegions;
    // One int per rail, so a test can take at most 16 rails. The cast pointers serve as identities
    // and must never be dereferenced.
    std::array<int, 16> railTokens{};
    int usedRails = 0;
};

TEST_F(Stations, TheRailThatConnectsARegionsLastStationGrantsOneKey) {
    StartGame();
    Build(1, 2);
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(R(1)->IsAllPointsConnected());

    ASSERT_TRUE(S(2)->TryConnection(S(3)));
    ASSERT_TRUE(S(3)->TryConnection(S(2)));
    Rail* rail = NewRail();
    S(2)->AddRail(rail);
    EXPECT_EQ(Keys(), 0) << "station 3 has no rail yet";
    // Stations 2 and 3 are already connected both ways, yet the count stayed at 0: rails decide,
    // not connections. The key comes inside this call, which gives the last of stations 1 to 3 its
    // first rail.
    S(3)->AddRail(rail);
    EXPECT_EQ(Keys(), 1);
    EXPECT_THAT(keyRegions, ElementsAre(R(1)));

    // Later rails in the same region pay nothing.
    Build(1, 3);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(keyRegions.size(), 1u);
    // One rail to station 1 and one to station 3; the rail between 1 and 3 does not touch station
    // 2.
    EXPECT_EQ(S(2)->RailsCount(), 2);
}

TEST_F(Stations, RestoredRailsGrantNoKey) {
    StartGame();
    Restore(1, 2);
    Restore(2, 3);
    // The region counts as complete through ReturnRail too; only the reward is left out.
    EXPECT_TRUE(R(1)->IsAllPointsConnected());
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(keyRegions.empty());
    // The region was complete before this rail, so building it pays nothing either.
    Build(1, 3);
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(keyRegions.empty());
}

TEST_F(Stations, TryConnectionRefusesItselfOtherColoursAndRepeats) {
    StartGame();
    ASSERT_TRUE(S(1)->TryConnection(S(2)));
    struct Case {
        const char* what;
        int other;
    };
    // The last case relies on the join with station 2 above. The list is checked after each
    // refusal, so a refused call must also leave it unchanged.
    for (const Case& c : {Case{"itself", 1}, Case{"another colour", 5}, Case{"already joined", 2}}) {
        EXPECT_FALSE(S(1)->TryConnection(S(c.other))) << c.what;
        EXPECT_THAT(S(1)->connections, ElementsAre(S(2))) << c.what;
    }
    EXPECT_FALSE(S(1)->TryConnection(nullptr));
    EXPECT_TRUE(S(1)->IsLast());
}

// A station kind that records its connection hook.
class ProbeStation : public engine::ComponentT<ProbeStation, Connector> {
public:
    // Called on the station whose TryConnection succeeded, with the other station as argument.
    void OnConnectorsAdd(Connector* c) override { added.push_back(c); }
    std::vector<Connector*> added;
};

TEST_F(Stations, TheConnectionHookRunsOneFrameLater) {
    OpenSave();
    auto* a = engine::GameObject::Create("a")->AddComponent<ProbeStation>();
    auto* b = engine::GameObject::Create("b")->AddComponent<ProbeStation>();
    ASSERT_TRUE(a->TryConnection(b));
    EXPECT_TRUE(a->added.empty());
    world->Step();
    EXPECT_THAT(a->added, ElementsAre(b));
    // Further frames must not run the hook again, and b stays empty because only a asked for the
    // connection.
    world->Step(3);
    EXPECT_EQ(a->added.size(), 1u);
    EXPECT_TRUE(b->added.empty());
}

TEST_F(Stations, ASavedRowRestoresStageCursorAndLook) {
    OpenSave();
    // The fields are station id, stage, build index and visual variant. The row must be written
    // between OpenSave and StartMap, so that it is there when the stations are set up.
    UserDBManager::userConnectors->SaveConnector({2, 2, 1, 102});
    StartMap();
    EXPECT_EQ(S(2)->stage, 2);
    EXPECT_EQ(S(2)->CurrentIndex(), 1);
    auto* visual = dynamic_cast<PointVisualStation*>(S(2)->visualStation);
    ASSERT_NE(visual, nullptr);
    EXPECT_FLOAT_EQ(visual->stationScale, 0.2f);
    EXPECT_EQ(visual->StationIndex(), 102);
    // The palette is indexed by the enum value, 0 for Green, and not by the colour index 1 that
    // the sorting band uses.
    EXPECT_EQ(visual->backgroundColor, GameSettings::Instance().colors[0]);
    // The row is left as it was.
    EXPECT_EQ(UserDBManager::userConnectors->GetConnectorInfo(2), (ConnectorInfo{2, 2, 1, 102}));
}

TEST_F(Stations, ARowWithoutAVisualVariantIsRewrittenAtOnce) {
    OpenSave();
    // The -1 in the last field stands for the absent variant.
    UserDBManager::userConnectors->SaveConnector({1, 3, 2, -1});
    StartMap();
    // No connection is back yet, so the rewritten build index is 0; the cursor keeps 2.
    EXPECT_EQ(UserDBManager::userConnectors->GetConnectorInfo(1), (ConnectorInfo{1, 3, 0, 101}));
    EXPECT_EQ(S(1)->CurrentIndex(), 2);
    EXPECT_EQ(S(1)->stage, 3);
}

TEST_F(Stations, SavingMovesTheCursorOn) {
    OpenSave();
    UserDBManager::userConnectors->SaveConnector({1, 1, 2, 101});
    StartMap();
    // Three connections make the cursor wrap at 3. They are added to station 1 only, which leaves
    // station 3 with none for the check at the end.
    for (int other : {2, 3, 4}) ASSERT_TRUE(S(1)->TryConnection(S(other)));
    S(1)->SaveData();
    // Saving moves the cursor from 2 to 3, which wraps to 0 with three connections, and the row
    // stores the moved value.
    EXPECT_EQ(S(1)->CurrentIndex(), 0);
    EXPECT_EQ(UserDBManager::userConnectors->GetConnectorInfo(1)->buildIndex, 0);
    // Index moves the cursor first and returns the new value: 0 gives 1, then 2, then 0 again.
    EXPECT_EQ(S(1)->Index(), 1);
    EXPECT_EQ(S(1)->Index(), 2);
    EXPECT_EQ(S(1)->Index(), 0);
    // Without connections the cursor only counts up.
    EXPECT_EQ(S(3)->Index(), 1);
    EXPECT_EQ(S(3)->Index(), 2);
}

TEST_F(Stations, AnUpgradeSavesTheStageAndGrowsTheStationOverItsBuildTime) {
    StartGame();
    auto* visual = dynamic_cast<PointVisualStation*>(S(2)->visualStation);
    ASSERT_NE(visual, nullptr);
    EXPECT_FLOAT_EQ(visual->stationScale, 0.1f);
    std::vector<Connector*> raised;
    Connector::onStageIncreased().Add(this, [&](Connector* c) { raised.push_back(c); });
    S(2)->UpgradeConnector();
    // The handler refers to a local vector, so it is removed as soon as the upgrade has raised the
    // event.
    Connector::onStageIncreased().Remove(this);
    EXPECT_THAT(raised, ElementsAre(S(2)));
    // The row holds the new stage before any frame has run; only the scale takes time.
    EXPECT_EQ(UserDBManager::userConnectors->GetConnectorInfo(2)->stage, 2);
    world->Step(6);  // 0.1 s of 0.25 s
    EXPECT_GT(visual->stationScale, 0.1f);
    EXPECT_LT(visual->stationScale, 0.2f);
    // 18 frames of 1/60 s make 0.3 s, past the 0.25 s build time, so the scale has settled at its
    // stage 2 value.
    world->Step(12);
    EXPECT_FLOAT_EQ(visual->stationScale, 0.2f);
}

TEST_F(Stations, StationsDrawInTheirColoursBand) {
    StartGame();
    auto* visual = dynamic_cast<PointVisualStation*>(S(1)->visualStation);
    ASSERT_NE(visual, nullptr);
    // Green is colour index 1: background at 2 + 12, station sprite at 7 + 12.
    EXPECT_EQ(visual->backgroundSortingOrder, 14);
    EXPECT_EQ(visual->stationSortingOrder, 19);
}

struct TapCase {
    const char* name;
    // The press always comes from pointer 1, so any other number here is a release by a different
    // finger.
    int releasePointer;
    float moved;  // screen units between press and release
    bool blocked;
    bool tap;
};

class StationTap : public MapWorld, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StationTap, APressAndReleaseCloseTogetherAsksForTheUpgradeWidget) {
    const TapCase& c = GetParam();
    StartGame();
    Connector* station = S(2);
    if (c.blocked) station->Block();
    std::vector<Connector*> asked;
    GameController::onShowUpgradeStation().Add(this, [&](Connector* s) { asked.push_back(s); });
    engine::PointerEventData press;
    press.pointerId = 1;
    press.position = {100, 100};
    station->OnPointerDown(press);
    engine::PointerEventData release = press;
    release.pointerId = c.releasePointer;
    // The move is along x alone, so the distance equals moved. At 1.5 the squared distance would
    // be 2.25, over the limit, so the AtTheRange case passes only for a plain, inclusive
    // comparison.
    release.position = {100 + c.moved, 100};
    station->OnPointerUp(release);
    GameController::onShowUpgradeStation().Remove(this);
    EXPECT_EQ(asked.size(), c.tap ? 1u : 0u);
}

// fingerReleaseSqrRange ships as 1.5 and acts as a plain distance.
INSTANTIATE_TEST_SUITE_P(Release, StationTap,
                         ::testing::Values(TapCase{"Still", 1, 0, false, true},
                                           TapCase{"AtTheRange", 1, 1.5f, false, true},
                                           TapCase{"OneUnitMore", 1, 2.5f, false, false},
                                           TapCase{"AnotherFinger", 2, 0, false, false},
                                           TapCase{"BlockedStillTaps", 1, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stations, ABlockedStationIgnoresDrags) {
    StartGame();
    Connector* station = S(1);
    int begun = 0, moved = 0, ended = 0;
    station->onBeginDrag.Add(this, [&](DragControl*) { ++begun; });
    station->onDrag.Add(this, [&](engine::Vec3) { ++moved; });
    station->onEndDrag.Add(this, [&](engine::Vec3) { ++ended; });
    engine::PointerEventData e;
    e.worldPosition = {3, 4, 0};
    station->Block();
    station->OnBeginDrag(e);
    station->OnDrag(e);
    station->OnEndDrag(e);
    EXPECT_EQ(begun + moved + ended, 0);
    station->Unblock();
    std::vector<engine::Vec3> points;
    // Keyed by the vector's address because this fixture already has a handler on onDrag; both run
    // for the single drag below.
    station->onDrag.Add(&points, [&](engine::Vec3 p) { points.push_back(p); });
    station->OnBeginDrag(e);
    station->OnDrag(e);
    station->OnEndDrag(e);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ended, 1);
    // Handlers get x and y from the pointer but z from the station, so dragging does not change
    // its depth.
    EXPECT_THAT(points, ElementsAre(engine::Vec3(3, 4, station->gameObject()->position().z)));
}

}  // namespace

namespace {

TEST_F(Stations, OnlyStationsInPlayCanBeTouched) {
    StartGame();
    auto touched = [](Connector* s) {
        // Probes the station's own centre and accepts only its own collider, so a hit on something
        // else there counts as not touched.
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(s->gameObject()->position().xy());
        return hit && hit->gameObject() == s->gameObject();
    };
    EXPECT_TRUE(touched(S(2)));
    EXPECT_FALSE(touched(S(4))) << "region B is not open";
    R(2)->Open(false);
    // No frame is stepped after Open, so the collider has to answer at once.
    EXPECT_TRUE(touched(S(4)));
}

}  // namespace
