// Buying areas with keys, and the free area.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "map_scene_fixture.h"

using namespace game;
using maptest::MapWorld;
using ::testing::ElementsAre;

namespace {

struct PurchaseCase {
    const char* name;
    AreaName area;
    int keys;
    bool bought;
    // The value TryOpen is expected to leave in its isFree argument.
    bool free;
    int keysAfter;
};

class AreaPurchase : public MapWorld, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(AreaPurchase, TakesTheKeysOrChangesNothing) {
    const PurchaseCase& c = GetParam();
    StartGame();
    if (c.keys > 0) UserDBManager::user->AddKey(c.keys);
    Area* area = map->GetArea(c.area);
    Region* first = area->firstRegion;
    std::vector<Area*> freeChosen;
    // The event is shared by all areas and the handler refers to a local list, so it is removed
    // right after the purchase.
    Area::onFreeCountryChoosen().Add(this, [&](Area* a) { freeChosen.push_back(a); });

    // Starts as the opposite of the expected value, so the later check proves that TryOpen wrote
    // it, in the refused cases too.
    bool isFree = !c.free;
    const bool result = area->TryOpen(isFree);
    Area::onFreeCountryChoosen().Remove(this);

    EXPECT_EQ(result, c.bought);
    EXPECT_EQ(isFree, c.free);
    EXPECT_EQ(static_cast<int>(Player()->keyCount), c.keysAfter);
    EXPECT_EQ(area->state, c.bought ? AreaState::Open : AreaState::Close);
    EXPECT_EQ(UserDBManager::userAreas->IsAreaOpen(static_cast<int>(c.area)), c.bought);
    // A bought area shows all its regions as purchasable, the free one's first included.
    EXPECT_EQ(first->State(), c.bought ? RegionState::RegionLocked : RegionState::AreaLocked);
    // Even in the free area the first region does not open during this session, so the count stays
    // at the one start region.
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(map->openRegionsCount, 1);
    if (c.free) {
        EXPECT_THAT(freeChosen, ElementsAre(area));
        EXPECT_EQ(static_cast<int>(Player()->lastRegionSaveIndex), first->ID());
    } else {
        EXPECT_TRUE(freeChosen.empty());
    }
    const auto regions = UserDBManager::userRegions->GetOpenRegionsInfo();
    // One entry belongs to the start region. The free area adds its first region to the save
    // although it is not open on the map yet, and that entry is what opens it at the next start.
    EXPECT_EQ(regions.size(), c.free ? 2u : 1u);
    if (c.free) {
        EXPECT_EQ(regions.back(), (OpenRegionInfo{first->ID(), 0, false}));
    }

    // A second start shows what was bought; the free area's first region opens then.
    OpenSave();
    StartMap();
    // Looked up again, because `area` came from the map before the restart.
    Area* again = map->GetArea(c.area);
    EXPECT_EQ(again->state, c.bought ? AreaState::Open : AreaState::Close);
    EXPECT_EQ(again->firstRegion->State(), c.free     ? RegionState::RegionOpened
                                           : c.bought ? RegionState::RegionLocked
                                                      : RegionState::AreaLocked);
}

// Brooklin costs 2 keys: with 2 none are left, with 3 one is left, and with 1 the purchase is
// refused and the key stays. Queens has no price, so it is free and the single key is not touched.
INSTANTIATE_TEST_SUITE_P(
    Keys, AreaPurchase,
    ::testing::Values(PurchaseCase{"EnoughKeys", AreaName::Brooklin, 2, true, false, 0},
                      PurchaseCase{"MoreThanEnough", AreaName::Brooklin, 3, true, false, 1},
                      PurchaseCase{"OneKeyShort", AreaName::Brooklin, 1, false, false, 1},
                      PurchaseCase{"NoKeys", AreaName::Brooklin, 0, false, false, 0},
                      PurchaseCase{"UnpricedAreaIsFree", AreaName::Queens, 1, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapWorld, ANegativePriceIsNeverPaid) {
    // The changed copy has to be set before StartGame, so that the areas pick up the price.
    GameSettings s = GameSettings::Instance();
    s.countriesCost = {{AreaName::Brooklin, -1}};
    GameSettings::Override(s);
    StartGame();
    // Five keys are more than -1, so merely comparing keys with the price would let the purchase
    // through.
    UserDBManager::user->AddKey(5);
    Area* area = map->GetArea(AreaName::Brooklin);
    EXPECT_EQ(area->Cost, -1);
    // Starts as true to show that a refusal sets it to false.
    bool isFree = true;
    EXPECT_FALSE(area->TryOpen(isFree));
    EXPECT_FALSE(isFree);
    EXPECT_EQ(static_cast<int>(Player()->keyCount), 5);
    EXPECT_EQ(area->state, AreaState::Close);
}

TEST_F(MapWorld, OpeningRegionsCountsAndSavesThem) {
    StartGame();
    std::vector<int> counts;
    map->onRegionCountChange.Add(this, [&](int n) { counts.push_back(n); });
    R(2)->Open(false);
    R(5)->Open(true);
    R(3)->Open(false);
    // The start region already counts as 1. R(2) raises the count to 2, R(5), opened with true,
    // reports again but adds nothing, and R(3) makes it 3. That is why R(2) and R(5) share open
    // index 1, and the save keeps the flag that tells them apart.
    EXPECT_THAT(counts, ElementsAre(2, 2, 3));
    EXPECT_EQ(R(2)->OpenIndex(), 1);
    EXPECT_EQ(R(5)->OpenIndex(), 1);
    EXPECT_EQ(R(3)->OpenIndex(), 2);
    EXPECT_THAT(UserDBManager::userRegions->GetOpenRegionsInfo(),
                ElementsAre(OpenRegionInfo{1, 0, false}, OpenRegionInfo{2, 1, false}, OpenRegionInfo{5, 1, true},
                            OpenRegionInfo{3, 2, false}));
    // The last region opened is remembered by its id, not by its open index, which is 2.
    EXPECT_EQ(static_cast<int>(Player()->lastRegionSaveIndex), 3);
    EXPECT_TRUE(S(10)->gameObject()->activeSelf());
    EXPECT_TRUE(map->GetArea(AreaName::Queens)->IsAllRegionsClosed());
    EXPECT_FALSE(map->GetArea(AreaName::Manhattan)->IsAllRegionsClosed());
}

}  // namespace

namespace {

// The rail builder takes every station of an area when the area opens: the bought
// areas at start, a new one when it is bought.
TEST_F(MapWorld, OpeningAnAreaHandsOverItsStations) {
    std::vector<std::vector<Connector*>> handed;
    // Added before StartGame, since the areas that are already open hand over their stations
    // during the start.
    Map::onAreaContentAdd().Add(this, [&](const std::vector<Connector*>& c, const std::vector<Rail*>&) {
        handed.push_back(c);
    });
    StartGame();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].size(), 8u);
    EXPECT_EQ(handed[0].front(), S(1));
    UserDBManager::user->AddKey(2);
    bool isFree = false;
    ASSERT_TRUE(map->GetArea(AreaName::Brooklin)->TryOpen(isFree));
    Map::onAreaContentAdd().Remove(this);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_THAT(handed[1], ElementsAre(S(7)));
    // The 8 stations from the start and the one from Brooklin.
    EXPECT_EQ(map->Connectors().size(), 9u);
    EXPECT_EQ(map->Regions().size(), 5u);
    // Bought but not opened: its station stays out of play.
    EXPECT_FALSE(S(7)->gameObject()->activeSelf());
}

TEST_F(MapWorld, NewGameClearForgetsTheNetwork) {
    StartGame();
    R(2)->Open(false);
    ASSERT_TRUE(S(1)->TryConnection(S(2)));
    // The cast makes a non-null pointer that is no real Rail. This works as long as the station
    // merely stores and counts it, so nothing on this path may dereference it.
    S(1)->ReturnRail(reinterpret_cast<Rail*>(this));
    // Set to a value other than zero so that the last check shows the clearing reaches the
    // player's save data as well as the map.
    Player()->freeRegionsCount = 2;
    map->NewGameClear();
    EXPECT_TRUE(map->openRegions.empty());
    EXPECT_TRUE(map->Regions().empty());
    EXPECT_TRUE(map->Connectors().empty());
    EXPECT_EQ(map->openRegionsCount, 0);
    EXPECT_TRUE(S(1)->IsConnectionsNullOrEmprty());
    EXPECT_EQ(S(1)->RailsCount(), 0);
    EXPECT_EQ(static_cast<int>(Player()->freeRegionsCount), 0);
}

}  // namespace
