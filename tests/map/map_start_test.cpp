// The map's start-up: a first start, restoring a save, and the shipped map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "game/network/visual_station.h"
#include "map_scene_fixture.h"

using namespace game;
using maptest::MapWorld;
using ::testing::ElementsAre;

namespace {

using FirstStart = MapWorld;

// Follows a start on an empty save: Manhattan opens with region 1, its other regions show a lock,
// and regions of closed areas show none.
TEST_F(FirstStart, OpensTheFirstAreaAndItsFirstRegionOnly) {
    int initFinished = 0;
    // Registered before the start, because the event fires during the first frame, inside
    // StartGame.
    Map::onInitFinish().Add(this, [&] { ++initFinished; });
    StartGame();
    // The handler refers to a local counter and the event is reached through a static call, so it
    // must be removed before the test ends.
    Map::onInitFinish().Remove(this);

    EXPECT_EQ(initFinished, 1);
    EXPECT_EQ(map->GetArea(AreaName::Manhattan)->state, AreaState::Open);
    EXPECT_EQ(map->GetArea(AreaName::Brooklin)->state, AreaState::Close);
    EXPECT_EQ(map->openRegionsCount, 1);
    EXPECT_THAT(map->openRegions, ElementsAre(R(1)));
    EXPECT_EQ(R(1)->OpenIndex(), 0);

    struct Expect {
        int region;
        RegionState state;
        bool lockShown;
    };
    // Lists the six regions of the small map. Region 5 has no near regions and is still shown as
    // locked: being in an open area decides this state, not being next to an open region.
    for (const Expect& e : {Expect{1, RegionState::RegionOpened, false}, Expect{2, RegionState::RegionLocked, true},
                            Expect{3, RegionState::RegionLocked, true}, Expect{5, RegionState::RegionLocked, true},
                            Expect{4, RegionState::AreaLocked, false}, Expect{6, RegionState::AreaLocked, false}}) {
        SCOPED_TRACE("region " + std::to_string(e.region));
        Region* r = R(e.region);
        EXPECT_EQ(r->State(), e.state);
        EXPECT_EQ(r->IsOpen(), e.state == RegionState::RegionOpened);
        EXPECT_EQ(r->InLockArea(), e.state == RegionState::AreaLocked);
        EXPECT_EQ(r->lock->activeSelf(), e.lockShown);
        EXPECT_EQ(r->propsParent->activeSelf(), e.state == RegionState::RegionOpened);
        // The material follows from the state, so the table doesn't repeat it.
        const char* material = e.state == RegionState::RegionOpened   ? "RegionOpen"
                               : e.state == RegionState::RegionLocked ? "RegionLock"
                                                                      : "CountryLock";
        EXPECT_EQ(r->meshRenderer.material.name, material);
    }
    // Only the stations of the open region take part.
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(S(id)->gameObject()->activeSelf(), id <= 3) << "station " << id;
    EXPECT_EQ(S(1)->Region(), R(1));
    // Station 7 is inactive and its area closed, yet it already knows where it belongs.
    EXPECT_EQ(S(7)->Area(), AreaName::Brooklin);
}

TEST_F(FirstStart, RecordsTheStartingAreaRegionAndStationRows) {
    StartGame();
    EXPECT_TRUE(UserDBManager::userAreas->IsAreaOpen(static_cast<int>(AreaName::Manhattan)));
    EXPECT_FALSE(UserDBManager::userAreas->IsAreaOpen(static_cast<int>(AreaName::Brooklin)));
    // The record holds the region id, its opening index and whether it was free: region 1, first,
    // not free.
    EXPECT_THAT(UserDBManager::userRegions->GetOpenRegionsInfo(), ElementsAre(OpenRegionInfo{1, 0, false}));
    // The camera starts at the tutorial pose: no region has been saved as the last one.
    EXPECT_EQ(static_cast<int>(Player()->lastRegionSaveIndex), 0);
    // Each station of the open region writes its row at once; closed ones do not.
    auto row = UserDBManager::userConnectors->GetConnectorInfo(2);
    // Ends the test if the row is absent, since the next line dereferences it.
    ASSERT_TRUE(row.has_value());
    // The 102 is the visual index the small map gives station 2, 100 plus its id, so the look is
    // saved with the row.
    EXPECT_EQ(*row, (ConnectorInfo{2, 1, 0, 102}));
    EXPECT_TRUE(UserDBManager::userConnectors->GetConnectorInfo(3).has_value());
    EXPECT_FALSE(UserDBManager::userConnectors->GetConnectorInfo(4).has_value());
}

TEST_F(FirstStart, AFirstAreaMissingFromTheMapFallsBackToTheFirstEntry) {
    // Settings are copied, changed and put back whole, which keeps the area price set by the
    // fixture. It has to happen before StartGame, where the map reads them.
    GameSettings s = GameSettings::Instance();
    s.firstArea = AreaName::Bronx;  // not on the small map
    GameSettings::Override(s);
    StartGame();
    EXPECT_EQ(map->FirstArea(), map->GetArea(AreaName::Manhattan));
    EXPECT_EQ(map->GetArea(AreaName::Manhattan)->state, AreaState::Open);
    EXPECT_TRUE(R(1)->IsOpen());
    EXPECT_EQ(map->openRegionsCount, 1);
}

TEST_F(FirstStart, TheStartingAreaCanBeAnotherOne) {
    GameSettings s = GameSettings::Instance();
    // Queens holds region 6 only, so that region opens and Manhattan's region 1 is locked along
    // with its area.
    s.firstArea = AreaName::Queens;
    GameSettings::Override(s);
    StartGame();
    EXPECT_EQ(map->GetArea(AreaName::Queens)->state, AreaState::Open);
    EXPECT_EQ(map->GetArea(AreaName::Manhattan)->state, AreaState::Close);
    EXPECT_THAT(map->openRegions, ElementsAre(R(6)));
    EXPECT_EQ(R(1)->State(), RegionState::AreaLocked);
}

using Restore = MapWorld;

TEST_F(Restore, ReplaysRegionsInOpeningOrderWhateverTheirIds) {
    // The first world exists just to write records; no map is built in it. The second OpenSave
    // replaces it with a new world on the same folder, so the map starts from what was stored.
    OpenSave();
    UserDBManager::userAreas->OpenArea(static_cast<int>(AreaName::Manhattan));
    // Opened as C, A, B, then E for free; a region of an unbought area and an unknown id
    // are ignored.
    UserDBManager::userRegions->OpenRegion({3, 0, false});
    UserDBManager::userRegions->OpenRegion({1, 1, false});
    UserDBManager::userRegions->OpenRegion({2, 2, false});
    // The free region carries index 2, the same as region 2 before it, and the replay has to place
    // it after that one.
    UserDBManager::userRegions->OpenRegion({5, 2, true});
    UserDBManager::userRegions->OpenRegion({4, 3, false});
    UserDBManager::userRegions->OpenRegion({99, 4, false});

    OpenSave();
    StartMap();
    EXPECT_THAT(map->openRegions, ElementsAre(R(3), R(1), R(2), R(5)));
    EXPECT_EQ(R(3)->OpenIndex(), 0);
    EXPECT_EQ(R(1)->OpenIndex(), 1);
    EXPECT_EQ(R(2)->OpenIndex(), 2);
    // A free region shares the index of the paid one before it and adds nothing.
    EXPECT_EQ(R(5)->OpenIndex(), 2);
    // Regions 3, 1 and 2 were paid for and count; region 5 was free and doesn't.
    EXPECT_EQ(map->openRegionsCount, 3);
    EXPECT_EQ(R(4)->State(), RegionState::AreaLocked);
    // Replaying writes no region records.
    EXPECT_EQ(UserDBManager::userRegions->GetOpenRegionsInfo().size(), 6u);
}

TEST_F(Restore, RecordsWithEqualIndexesKeepTheirStoredOrder) {
    OpenSave();
    UserDBManager::userAreas->OpenArea(static_cast<int>(AreaName::Manhattan));
    // The three records tie on index 0 and are written as 5, 2, 1, the reverse of the order
    // expected back.
    UserDBManager::userRegions->OpenRegion({5, 0, false});
    UserDBManager::userRegions->OpenRegion({2, 0, false});
    UserDBManager::userRegions->OpenRegion({1, 0, false});

    OpenSave();
    StartMap();
    // Stored in ascending id order.
    EXPECT_THAT(map->openRegions, ElementsAre(R(1), R(2), R(5)));
    // Stored as 0 but restored as 2: the replay numbers paid regions afresh by position instead of
    // trusting the stored index.
    EXPECT_EQ(R(5)->OpenIndex(), 2);
}

TEST_F(Restore, ASecondStartRebuildsWhatThePlayerOpened) {
    StartGame();
    // Takes index 1, after the starting region, and becomes the last region saved for the player.
    R(3)->Open(false);
    EXPECT_EQ(static_cast<int>(Player()->lastRegionSaveIndex), 3);
    // Exactly the two keys Brooklin costs in the fixture's settings, so TryOpen can succeed.
    Player()->keyCount = 2;
    bool isFree = true;
    ASSERT_TRUE(map->GetArea(AreaName::Brooklin)->TryOpen(isFree));
    R(4)->Open(false);
    // Station 6 belongs to region 3, opened above; its stage should come back as 2.
    S(6)->UpgradeConnector();

    OpenSave();
    StartMap();
    EXPECT_EQ(map->GetArea(AreaName::Manhattan)->state, AreaState::Open);
    EXPECT_EQ(map->GetArea(AreaName::Brooklin)->state, AreaState::Open);
    // Queens has no price, but a restart still doesn't open it by itself.
    EXPECT_EQ(map->GetArea(AreaName::Queens)->state, AreaState::Close);
    EXPECT_THAT(map->openRegions, ElementsAre(R(1), R(3), R(4)));
    EXPECT_EQ(R(4)->OpenIndex(), 2);
    EXPECT_EQ(map->openRegionsCount, 3);
    EXPECT_EQ(R(2)->State(), RegionState::RegionLocked);
    EXPECT_EQ(S(6)->stage, 2);
    // Station 7 is in region 4, opened before the restart; station 4 below is in region 2, which
    // was not.
    EXPECT_TRUE(S(7)->gameObject()->activeSelf());
    EXPECT_FALSE(S(4)->gameObject()->activeSelf());
}

TEST_F(Restore, NothingLoadsWhileAFreeAreaIsBeingChosen) {
    OpenSave();
    // The stage is set before the map is built, since the map's first frame decides whether to
    // open anything.
    Player()->gameStage = 2;
    Player()->Save();
    int initFinished = 0;
    Map::onInitFinish().Add(this, [&] { ++initFinished; });
    StartMap();
    Map::onInitFinish().Remove(this);
    // Start-up is still announced once, so listeners waiting for it aren't left hanging even
    // though no area or region was opened or recorded.
    EXPECT_EQ(initFinished, 1);
    EXPECT_TRUE(map->openRegions.empty());
    EXPECT_TRUE(UserDBManager::userAreas->Records().empty());
}

// ---------------------------------------------------------------- the shipped map

TEST(ShippedMapScene, FirstStartOpensOnlyTheStartingRegion) {
    // No fixture prepares this test, so it clears any settings override itself and runs with the
    // defaults.
    GameSettings::Reset();
    testsupport::GameWorld w("mapscene-shipped");
    ASSERT_TRUE(w.LoadSave());
    const MapContent content = MapContent::LoadResource("Map/map");
    Map* map = BuildMapFromContent(content, nullptr);
    w.Step();

    // Looks up the first area with the same setting the map uses, so the test holds whichever area
    // the settings name.
    const AreaContent* first = content.FirstArea(GameSettings::Instance().firstArea);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(map->openRegions.size(), 1u);
    EXPECT_EQ(map->openRegions[0]->ID(), first->firstRegion);
    EXPECT_EQ(map->openRegions[0]->OpenIndex(), 0);
    EXPECT_EQ(map->openRegionsCount, 1);
    int regions = 0, activeStations = 0;
    for (Area* a : map->areas)
        for (Region* r : a->Regions()) {
            ++regions;
            // The expected state comes from the content: another area's region is area-locked, the
            // first region is open, and its siblings are locked.
            RegionState want = a->name != first->name          ? RegionState::AreaLocked
                               : r->ID() == first->firstRegion ? RegionState::RegionOpened
                                                               : RegionState::RegionLocked;
            EXPECT_EQ(r->State(), want) << r->gameObject()->name;
        }
    // Adds 1 for each active station. The total must equal the station count of the first region,
    // so one active station elsewhere fails the test.
    for (Connector* c : map->Connectors()) activeStations += c->gameObject()->activeSelf();
    EXPECT_EQ(regions, content.RegionCount());
    EXPECT_EQ(activeStations, static_cast<int>(content.FindRegion(first->firstRegion)->stations.size()));
}

}  // namespace

namespace {

TEST_F(MapWorld, ClosingAnOpenRegionLeavesItOpenAndWarns) {
    // The log is shared between tests, so older messages are dropped before the start whose
    // silence is checked.
    engine::Log::Clear();
    StartGame();
    EXPECT_FALSE(engine::Log::Contains("Trying to close opened Region")) << "a plain start closes nothing open";
    // Opening an area that is already open asks its regions to close again. Region 1 refuses with
    // a warning and stays open, so a repeated call doesn't undo the player's progress.
    map->GetArea(AreaName::Manhattan)->Open(true);
    EXPECT_TRUE(engine::Log::Contains("Map 2. Region: A. Trying to close opened Region", engine::LogLevel::Warning));
    EXPECT_TRUE(R(1)->IsOpen());
    EXPECT_EQ(R(1)->State(), RegionState::RegionOpened);
    EXPECT_EQ(R(2)->State(), RegionState::RegionLocked);
}

}  // namespace
