/*
 * Checks map data from three sides: the shipped map.json must validate and meet design targets, a
 * tiny map built in code must draw the right validator message once one thing in it is broken, and
 * a small JSON text must load correctly or fail with the file and field named. The shipped map is
 * loaded once and shared read-only by its test suite. The parameterised tests instead start from a
 * fresh good map or text each time, apply one case's change, and search the resulting message for
 * the expected pieces. A new validator or loader rule is therefore covered by adding a case, not a
 * test body.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "game/map/map_content.h"

using namespace game;
using ::testing::HasSubstr;

namespace {

// The source directory is a macro the build has to define as a string; nothing here supplies a
// default.
std::string ShippedMapPath() { return std::string(BOROUGHS_SOURCE_DIR) + "/content/Map/map.json"; }

// ---------------------------------------------------------------- the shipped map

class ShippedMap : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the large file is parsed a single time. The
    // tests get it through a const reference and can't disturb one another.
    static void SetUpTestSuite() { map_ = new MapContent(MapContent::LoadFile(ShippedMapPath())); }
    // Resetting the pointer after the delete keeps it from dangling if the suite is set up again
    // in the same process, as when tests are repeated.
    static void TearDownTestSuite() {
        delete map_;
        map_ = nullptr;
    }
    // Dereferences without a check, so it may be called only between suite set-up and tear-down,
    // which covers test bodies.
    static const MapContent& map() { return *map_; }
    static MapContent* map_;
};
MapContent* ShippedMap::map_ = nullptr;

// The fault list itself is the result: an empty list means the map passed. On failure the first
// message is added to the output as a starting point.
TEST_F(ShippedMap, ValidatesClean) {
    auto faults = ValidateMap(map());
    EXPECT_THAT(faults, ::testing::IsEmpty()) << (faults.empty() ? "" : faults.front());
}

TEST_F(ShippedMap, MeetsTheSizeTargets) {
    // The count alone would accept an area listed twice. Five entries that also give five distinct
    // names in the set rule that out.
    ASSERT_EQ(map().areas.size(), 5u);
    std::set<AreaName> names;
    for (const auto& a : map().areas) names.insert(a.name);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_GE(map().RegionCount(), 36);
    EXPECT_LE(map().RegionCount(), 46);
    EXPECT_GE(map().StationCount(), 200);
    EXPECT_EQ(map().FirstArea()->name, AreaName::Manhattan);
}

// A line here means all stations of one colour, whether or not they are linked. The map gains an
// entry only when a station of that colour is met, so its size equals the colour count only if no
// colour is unused.
TEST_F(ShippedMap, EveryLineColourIsUsedAndMostLinesCrossAreas) {
    std::map<ConnectorColor, std::set<AreaName>> areasOfLine;
    for (const auto& a : map().areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations) areasOfLine[s.color].insert(a.name);
    EXPECT_EQ(areasOfLine.size(), static_cast<size_t>(kConnectorColorCount));
    int crossing = 0;
    // The comparison adds 1 or 0. Because the areas are held in a set, ten stations in one area
    // still count as one area and don't make the line a crossing one.
    for (const auto& [c, areas] : areasOfLine) crossing += areas.size() >= 2;
    EXPECT_GE(crossing, 8);
}

TEST_F(ShippedMap, ALongRouteRunsAlongOneColourAcrossThreeAreas) {
    // Breadth-first along same-colour neighbours, as the route search walks them.
    int best = 0;
    for (const auto& a : map().areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations) {
                // Walks begin at Point stations only. A colour group without a Point adds nothing
                // to the result.
                if (s.kind != StationKind::Point) continue;
                // The start goes into the seen set at once, so a neighbour that links back to it
                // doesn't queue it again.
                std::set<int> seen{s.id};
                std::set<AreaName> areas;
                std::vector<int> todo{s.id};
                while (!todo.empty()) {
                    // Takes the most recently added station first. The visiting order doesn't
                    // affect the outcome, since only the set of areas reached is used.
                    int id = todo.back();
                    todo.pop_back();
                    areas.insert(map().AreaOfRegion(map().RegionOfStation(id)->id)->name);
                    // A neighbour is followed if it has the start's colour and its insert into
                    // seen succeeds, which happens once per id; that is what ends the walk on a
                    // loop. The lookups are dereferenced directly, so neighbour ids must exist in
                    // the map.
                    for (const auto& n : map().FindStation(id)->neighbours)
                        if (map().FindStation(n.id)->color == s.color && seen.insert(n.id).second)
                            todo.push_back(n.id);
                }
                // Counts the areas touched by everything reachable from this start, side branches
                // included, and keeps the largest count over all starts.
                best = std::max(best, static_cast<int>(areas.size()));
            }
    EXPECT_GE(best, 3);
}

// The tutorial rail joins entries 0 and 3 of the first region's station list, so the order of
// stations in the file matters. Reordering them can fail this test though no station has changed.
TEST_F(ShippedMap, FirstRailOfTheTutorialIsAffordableAndStartsATrain) {
    const auto* area = map().FirstArea();
    const auto* region = map().FindRegion(area->firstRegion);
    ASSERT_NE(region, nullptr);
    // Stops the test here, because the lines below index entry 3.
    ASSERT_GE(region->stations.size(), 4u);
    const auto& s0 = region->stations[0];
    const auto& s3 = region->stations[3];
    EXPECT_EQ(s0.color, s3.color);
    EXPECT_EQ(s0.kind, StationKind::Point);
    bool direct = std::any_of(s0.neighbours.begin(), s0.neighbours.end(),
                              [&](const NeighbourContent& n) { return n.id == s3.id; });
    EXPECT_TRUE(direct);
    float d = engine::Vec2::Distance(s0.position, s3.position);
    EXPECT_GE(d, 1.5f);
    // The price is 11 coins per unit of rounded length, against a purse of 50. A length of 4.4
    // rounds to 4 and costs 44; 4.6 rounds to 5 and costs 55, which is too much.
    EXPECT_LE(11 * std::nearbyint(d), 50);
}

TEST_F(ShippedMap, TutorialPoseShowsTheFirstRegionAtTheIntroZoom) {
    const auto& cam = map().camera;
    const auto* region = map().FindRegion(map().FirstArea()->firstRegion);
    // The zoom value is half the visible height: below, the vertical distance is compared with it
    // directly and the horizontal one with 9/16 of it. At a zoom of 14 the half width is 7.875, so
    // the view is 15.75 wide and inside the 12 to 20 range.
    float target = cam.zoomMin + cam.addZoom;
    // Portrait phone: the view is 9/16 as wide as it is tall.
    float halfWidth = target * 9.f / 16.f;
    EXPECT_GE(2 * halfWidth, 12.f);
    EXPECT_LE(2 * halfWidth, 20.f);
    // Distances are taken from the pose, the centre of the view, so a station passes if it lies
    // within half the view on each axis. The id is streamed to tell which one fell outside.
    for (const auto& s : region->stations) {
        EXPECT_LE(std::abs(s.position.x - cam.tutorialPose.x), halfWidth) << s.id;
        EXPECT_LE(std::abs(s.position.y - cam.tutorialPose.y), target) << s.id;
    }
}

// Neighbours are listed from both ends, so the test on ids counts each rail once: 1 to 4 is
// measured at station 1 and skipped at station 4.
TEST_F(ShippedMap, TypicalRailsAreShortEnoughForTheEarlyPurse) {
    std::vector<float> lengths;
    for (const auto& a : map().areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations)
                for (const auto& n : s.neighbours)
                    if (n.id > s.id)
                        lengths.push_back(engine::Vec2::Distance(s.position, map().FindStation(n.id)->position));
    // Indexing the middle and calling back() both need at least one element, so an empty list ends
    // the test here.
    ASSERT_FALSE(lengths.empty());
    std::sort(lengths.begin(), lengths.end());
    // With an even number of rails this is the upper of the two middle ones: for four lengths it
    // takes the third.
    float median = lengths[lengths.size() / 2];
    EXPECT_GE(median, 1.5f);
    EXPECT_LE(median, 4.f);
    EXPECT_LE(lengths.back(), 6.f);
}

// Resource names are relative to the root and carry no extension: "Map/map" stands for the file
// that ShippedMapPath spells out in full.
TEST(MapResource, LoadsThroughTheResourcePath) {
    engine::Resources::SetRoot(std::string(BOROUGHS_SOURCE_DIR) + "/content");
    auto map = MapContent::LoadResource("Map/map");
    EXPECT_GE(map.StationCount(), 200);
}

// ---------------------------------------------------------------- validator faults

// A tiny sound map: one area, two regions side by side, a Red line of four stations in
// region 1 (1 Point - 2 - 3 - 4) and a Blue pair in region 2 (5 Point - 6).
MapContent SmallMap() {
    // The values satisfy the validator with room for single changes: the intro zoom is 6 + 8 = 14,
    // whole and below 40, and the camera bounds leave a margin around the area.
    MapContent m;
    m.camera.tutorialPose = {2, 2};
    m.camera.zoomMin = 6;
    m.camera.addZoom = 8;
    m.camera.zoomMax = 40;
    m.camera.boundsMin = {-5, -5};
    m.camera.boundsMax = {15, 10};
    AreaContent a;
    a.name = AreaName::Manhattan;
    a.outline = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    a.firstRegion = 1;
    // Members are given in declaration order: id, name, polygon, lock position, near regions,
    // stations. The two regions share the edge at x = 5 and name each other as near. The stations
    // stay empty until the lambda below has built them.
    RegionContent r1{1, "West", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {2.5f, 4}, {2}, {}};
    RegionContent r2{2, "East", {{5, 0}, {10, 0}, {10, 5}, {5, 5}}, {7.5f, 4}, {1}, {}};
    // Gives each link the coefficient 1, so both directions agree as the validator requires. The
    // caller still has to list a link at both stations.
    auto st = [](int id, StationKind k, ConnectorColor c, engine::Vec2 p, std::vector<int> nbs) {
        StationContent s;
        s.id = id;
        s.kind = k;
        s.color = c;
        s.position = p;
        for (int n : nbs) s.neighbours.push_back({n, 1});
        return s;
    };
    using K = StationKind;
    using C = ConnectorColor;
    // Entry order is the tutorial's: 0 drags to 3, so 1 and 4 are direct neighbours.
    r1.stations = {st(1, K::Point, C::Red, {1, 1}, {4}), st(2, K::Station, C::Red, {1, 4}, {3}),
                   st(3, K::Station, C::Red, {4, 4}, {2, 4}), st(4, K::Station, C::Red, {3.5f, 1}, {1, 3})};
    r2.stations = {st(5, K::Point, C::Blue, {6, 2}, {6}), st(6, K::Station, C::Blue, {9, 2}, {5})};
    a.regions = {r1, r2};
    m.areas = {a};
    // Comes after the areas are in place. The regions and the area were copied in, so later edits
    // have to go through m, not through a, r1 or r2.
    m.Reindex();
    return m;
}

// Searches the areas directly instead of using the map's lookup, and returns a reference a case
// can edit in place. The reference is lost if the station list is resized. An unknown id throws,
// so a mistyped case fails instead of changing nothing.
StationContent& Station(MapContent& m, int id) {
    for (auto& a : m.areas)
        for (auto& r : a.regions)
            for (auto& s : r.stations)
                if (s.id == id) return s;
    throw std::runtime_error("no station " + std::to_string(id));
}

// The baseline for the cases below: as the untouched map gives no faults, whatever they report
// comes from their own change.
TEST(MapValidator, SmallMapIsSound) { EXPECT_THAT(ValidateMap(SmallMap()), ::testing::IsEmpty()); }

// The name becomes part of the test's name, so it must be unique and use only characters the test
// framework accepts there.
struct FaultCase {
    const char* name;
    std::function<void(MapContent&)> breakIt;
    std::vector<std::string> expected;  // every piece must appear in one message
};

class MapValidatorFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MapValidatorFault, IsReportedWithItsIds) {
    auto m = SmallMap();
    GetParam().breakIt(m);
    // Cases may change ids or add and remove stations and areas, so the map is indexed again
    // before it is validated.
    m.Reindex();
    auto faults = ValidateMap(m);
    ASSERT_FALSE(faults.empty());
    // One message must hold all the pieces. Matching them across several faults would let a
    // message with the wrong ids pass. Additional faults are tolerated.
    bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return std::all_of(GetParam().expected.begin(), GetParam().expected.end(),
                           [&](const std::string& piece) { return f.find(piece) != std::string::npos; });
    });
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(found) << "faults:" << all;
}

// A change to a link often breaks a second rule at its other end. Many cases therefore edit both
// ends, to leave the rule under test as the one broken.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapValidatorFault,
    ::testing::Values(
        FaultCase{"StationIdBelowOne", [](MapContent& m) { Station(m, 6).id = 0; },
                  {"station id 0", "must be 1 or more"}},
        FaultCase{"DuplicateStationId", [](MapContent& m) { Station(m, 6).id = 5; },
                  {"station 5", "used twice", "regions 2 and 2"}},
        FaultCase{"DuplicateRegionId", [](MapContent& m) { m.areas[0].regions[1].id = 1; },
                  {"region 1", "two regions"}},
        FaultCase{"RegionIdBelowOne",
                  [](MapContent& m) {
                      m.areas[0].regions[1].id = -3;
                      // Region 1 is pointed at the new id too, so the near link still resolves and
                      // the bad id is what remains to report.
                      m.areas[0].regions[0].nearRegions = {-3};
                  },
                  {"region id -3", "must be 1 or more"}},
        FaultCase{"MissingNeighbour", [](MapContent& m) { Station(m, 6).neighbours.push_back({42, 1}); },
                  {"station 6", "neighbour 42", "does not exist"}},
        FaultCase{"OneWayNeighbour", [](MapContent& m) { Station(m, 2).neighbours.push_back({4, 1}); },
                  {"station 2", "neighbour 4", "does not list 2 back"}},
        FaultCase{"NeighbourOfAnotherColour",
                  [](MapContent& m) {
                      // Linked from both sides, since a one-way link would be a different fault.
                      // The expected text is the one seen from station 4, which is Red.
                      Station(m, 4).neighbours.push_back({5, 1});
                      Station(m, 5).neighbours.push_back({4, 1});
                  },
                  {"station 4", "neighbour 5 is Blue", "Red"}},
        FaultCase{"CoefficientsDisagree",
                  [](MapContent& m) { Station(m, 5).neighbours[0].coefficient = 0.5f; },
                  {"station 5", "towards 6", "0.5"}},
        FaultCase{"CoefficientOutOfRange",
                  [](MapContent& m) {
                      // Both directions get the same value, so they agree and only the range rule
                      // is broken.
                      Station(m, 5).neighbours[0].coefficient = -1;
                      Station(m, 6).neighbours[0].coefficient = -1;
                  },
                  {"station 5", "coefficient -1"}},
        FaultCase{"SelfNeighbour", [](MapContent& m) { Station(m, 3).neighbours.push_back({3, 1}); },
                  {"station 3", "itself"}},
        FaultCase{"PointWithoutNeighbour",
                  [](MapContent& m) {
                      // Clearing station 5 alone would leave 6 with a one-way link to it.
                      Station(m, 5).neighbours.clear();
                      Station(m, 6).neighbours.clear();
                  },
                  {"station 5 (Point)", "no neighbour of its colour"}},
        FaultCase{"StationOutsideItsRegion", [](MapContent& m) { Station(m, 6).position = {3, 3}; },
                  {"station 6", "outside its region 2"}},
        FaultCase{"StationsOnTopOfEachOther", [](MapContent& m) { Station(m, 6).position = {6.2f, 2.1f}; },
                  {"stations 5 and 6", "closer than"}},
        FaultCase{"RegionOutsideArea", [](MapContent& m) { m.areas[0].regions[1].polygon[1] = {12, 0}; },
                  {"region 2", "outside area Manhattan"}},
        FaultCase{"LockOutsideRegion", [](MapContent& m) { m.areas[0].regions[1].lockPosition = {1, 1}; },
                  {"region 2", "lock position"}},
        FaultCase{"NearRegionMissing", [](MapContent& m) { m.areas[0].regions[0].nearRegions.push_back(9); },
                  {"region 1", "near region 9", "does not exist"}},
        FaultCase{"NearRegionOneWay", [](MapContent& m) { m.areas[0].regions[1].nearRegions.clear(); },
                  {"region 1", "near region 2", "does not list 1 back"}},
        FaultCase{"RegionUnreachable",
                  [](MapContent& m) {
                      // With both lists empty no link is one-way, and region 2 simply has no path
                      // from first region 1.
                      m.areas[0].regions[0].nearRegions.clear();
                      m.areas[0].regions[1].nearRegions.clear();
                  },
                  {"regions 2", "cannot be reached from region 1"}},
        FaultCase{"FirstRegionForeign", [](MapContent& m) { m.areas[0].firstRegion = 7; },
                  {"area Manhattan", "firstRegion 7"}},
        FaultCase{"TutorialTooFewStations",
                  [](MapContent& m) {
                      auto& st = m.areas[0].regions[0].stations;
                      // Removes station 2, leaving 1, 3 and 4, one short of the four the tutorial
                      // needs.
                      st.erase(st.begin() + 1);
                      // Station 3 used to list 2 as well; its links are rewritten so that none
                      // leads to the removed station.
                      Station(m, 3).neighbours = {{4, 1}};
                  },
                  {"tutorial region 1", "holds 3 stations"}},
        FaultCase{"TutorialEndsOfTwoColours",
                  [](MapContent& m) {
                      auto& s = Station(m, 4);  // entry 3 becomes a Green depot of its own
                      s.color = ConnectorColor::Green;
                      s.kind = StationKind::Point;
                      s.neighbours.clear();
                      // Stations 1 and 3 drop their links to 4, which is now another colour.
                      // Points 1 and 4 end up with no neighbour, which is a fault of its own, but
                      // the test needs just one matching message.
                      Station(m, 1).neighbours.clear();
                      Station(m, 3).neighbours = {{2, 1}};
                  },
                  {"tutorial region 1", "stations 1 and 4", "Red and Green"}},
        FaultCase{"TutorialRailTooDear",
                  [](MapContent& m) {
                      auto& r = m.areas[0].regions[0];
                      // Region and area are widened to x = -5 so that the moved station stays
                      // inside both. It then lies 8 units from station 4, from -4.5 to 3.5, and 8
                      // times 11 gives the 88 coins expected.
                      r.polygon = {{-5, 0}, {5, 0}, {5, 5}, {-5, 5}};
                      m.areas[0].outline = {{-5, 0}, {10, 0}, {10, 5}, {-5, 5}};
                      Station(m, 1).position = {-4.5f, 1};
                  },
                  {"tutorial region 1", "costs 88 coins", "purse of 50"}},
        FaultCase{"TutorialWithoutTrain",
                  [](MapContent& m) { Station(m, 1).kind = StationKind::Station; },
                  {"tutorial region 1", "neither of stations 1 and 4 is a Point"}},
        FaultCase{"StartRegionWithoutTrain",
                  [](MapContent& m) {
                      // Builds a second area above the first, between y = 6 and 9, inside the
                      // camera bounds and with unused ids. The stations' kind is left unset, so
                      // the case relies on the default not being Point.
                      AreaContent b;
                      b.name = AreaName::Queens;
                      b.outline = {{0, 6}, {5, 6}, {5, 9}, {0, 9}};
                      b.firstRegion = 3;
                      RegionContent r{3, "North", b.outline, {1, 8}, {}, {}};
                      StationContent s1, s2;
                      s1.id = 7, s1.position = {1, 7}, s1.neighbours = {{8, 1}};
                      s2.id = 8, s2.position = {4, 7}, s2.neighbours = {{7, 1}};
                      r.stations = {s1, s2};
                      b.regions = {r};
                      m.areas.push_back(b);
                  },
                  {"area Queens", "first region 3", "no Point"}},
        FaultCase{"TwoAreasOfOneName",
                  [](MapContent& m) { m.areas.push_back(m.areas[0]); },
                  {"area Manhattan", "listed twice"}},
        FaultCase{"IntroZoomNotWhole", [](MapContent& m) { m.camera.addZoom = 7.5f; },
                  {"camera", "13.5", "not a whole number"}},
        FaultCase{"IntroZoomBeyondMax", [](MapContent& m) { m.camera.zoomMax = 10; },
                  {"camera", "beyond zoomMax 10"}},
        FaultCase{"StationOutsideCameraBounds", [](MapContent& m) { m.camera.boundsMax = {8, 10}; },
                  {"camera", "stations 6", "outside the bounds"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Breaks three unrelated rules and expects exactly three messages: a validator that stopped early
// would give fewer, and one that reported a mistake twice would give more.
TEST(MapValidator, ReportsEveryFaultNotJustTheFirst) {
    auto m = SmallMap();
    Station(m, 6).neighbours.push_back({42, 1});
    m.areas[0].regions[0].nearRegions.push_back(9);
    m.camera.addZoom = 7.5f;
    auto faults = ValidateMap(m);
    EXPECT_EQ(faults.size(), 3u);
}

// ---------------------------------------------------------------- malformed files

std::string SmallMapJson() {
    // The malformed cases search this text for exact pieces, spaces included, so a change in
    // layout can break them. Some fields are left out on purpose: station 1 has no visual, and
    // station 2's neighbour has no coefficient.
    return R"({
      "camera": {"tutorialPose": [2, 2], "zoomMin": 6, "zoomMax": 40, "addZoom": 8,
                 "bounds": {"min": [-5, -5], "max": [15, 10]}},
      "areas": [{"name": "Manhattan", "outline": [[0,0],[10,0],[10,5],[0,5]], "firstRegion": 1,
        "regions": [{"id": 1, "polygon": [[0,0],[5,0],[5,5],[0,5]], "lockPosition": [2.5, 4],
          "nearRegions": [],
          "stations": [{"id": 1, "kind": "Point", "color": "Red", "position": [1, 1],
                        "neighbours": [{"id": 2, "coefficient": 0.8}]},
                       {"id": 2, "kind": "Station", "color": "Red", "position": [3, 1],
                        "visual": "Big", "neighbours": [{"id": 1}]}]}]}]
    })";
}

TEST(MapLoad, ReadsEveryField) {
    auto m = MapContent::Load(SmallMapJson(), "small.json");
    ASSERT_EQ(m.areas.size(), 1u);
    EXPECT_EQ(m.areas[0].name, AreaName::Manhattan);
    EXPECT_FALSE(m.areas[0].hasCenter);
    // The JSON gives no centre, so it is derived from the outline: a 10 by 5 rectangle from the
    // origin gives (5, 2.5).
    EXPECT_EQ(m.areas[0].Center(), (engine::Vec2{5, 2.5f}));
    const auto* s1 = m.FindStation(1);
    const auto* s2 = m.FindStation(2);
    // Both lookups return pointers that are null for an unknown id, so they are checked before
    // use.
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->kind, StationKind::Point);
    EXPECT_EQ(s1->color, ConnectorColor::Red);
    // Station 1 names no visual and gets Normal; likewise the missing coefficient of station 2
    // becomes 1 and its missing index -1.
    EXPECT_EQ(s1->visual, StationVisual::Normal);
    EXPECT_EQ(s2->visual, StationVisual::Big);
    EXPECT_EQ(s2->visualIndex, -1);
    EXPECT_FLOAT_EQ(s1->neighbours[0].coefficient, 0.8f);
    EXPECT_FLOAT_EQ(s2->neighbours[0].coefficient, 1.f);
    EXPECT_EQ(m.RegionOfStation(2)->id, 1);
    EXPECT_EQ(m.FindStation(3), nullptr);
    EXPECT_FLOAT_EQ(m.camera.zoomMin + m.camera.addZoom, 14.f);
}

// The good text is edited by plain replacement, so a case can also produce text that is no longer
// JSON.
struct MalformedCase {
    const char* name;
    const char* from;  // text replaced in the good file
    const char* to;
    const char* expected;  // field path and problem in the message
};

class MapLoadMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MapLoadMalformed, NamesFileAndField) {
    auto text = SmallMapJson();
    // Finds the first occurrence only, so a case must include enough context to reach its target.
    auto at = text.find(GetParam().from);
    // Fails when the text to replace is gone, so a case can't go on to load an unchanged map.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    try {
        // The second argument is just the name used in messages; the content comes from the text,
        // and no file of that name is read.
        MapContent::Load(text, "content/Map/map.json");
        FAIL() << "loaded a malformed map";
    } catch (const MapContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("content/Map/map.json: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().expected));
    }
}

// Both stations are Red, so UnknownColour includes the position [3, 1] to reach the second one.
// MissingId includes "kind" because the region also starts with id 1. Renaming the camera key is
// enough to make the camera count as missing.
INSTANTIATE_TEST_SUITE_P(
    Fields, MapLoadMalformed,
    ::testing::Values(
        MalformedCase{"UnknownColour", R"("color": "Red", "position": [3, 1])",
                      R"("color": "Violet", "position": [3, 1])",
                      "areas[0].regions[0].stations[1].color: unknown colour \"Violet\""},
        MalformedCase{"UnknownKind", R"("kind": "Point")", R"("kind": "Depot")",
                      "areas[0].regions[0].stations[0].kind: unknown kind"},
        MalformedCase{"UnknownArea", R"("name": "Manhattan")", R"("name": "Jersey")",
                      "areas[0].name: unknown area \"Jersey\""},
        MalformedCase{"MissingId", R"({"id": 1, "kind")", R"({"kind")",
                      "areas[0].regions[0].stations[0].id: missing"},
        MalformedCase{"IdNotInteger", R"({"id": 2, "kind")", R"({"id": "two", "kind")",
                      "areas[0].regions[0].stations[1].id: expected an integer, found a string"},
        MalformedCase{"PointWithOneNumber", R"("position": [1, 1])", R"("position": [1])",
                      "areas[0].regions[0].stations[0].position: expected a point"},
        MalformedCase{"NeighbourCoefficientText", R"("coefficient": 0.8)", R"("coefficient": "dark")",
                      "stations[0].neighbours[0].coefficient: expected a number"},
        MalformedCase{"MissingCamera", R"("camera")", R"("kamera")", "camera: missing"},
        MalformedCase{"ZoomText", R"("zoomMin": 6)", R"("zoomMin": "six")", "camera.zoomMin: expected a number"},
        MalformedCase{"NearRegionsNotArray", R"("nearRegions": [])", R"("nearRegions": 3)",
                      "areas[0].regions[0].nearRegions: expected an array, found a number"},
        MalformedCase{"NotJson", R"("areas")", R"(areas)", "not valid JSON"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(MapLoad, UnreadableFileIsNamed) {
    try {
        // A file that can't be opened raises the same exception type as bad content, so callers
        // need one handler for both.
        MapContent::LoadFile("/nonexistent/map.json");
        FAIL();
    } catch (const MapContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/map.json: cannot be read"));
    }
}

}  // namespace
