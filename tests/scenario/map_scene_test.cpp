// The game scene's map as a player first meets it: booted as the executable does on a
// headless 1080×1920 screen, drawn by the engine's render pass and read back pixel by
// pixel; the state dump of the same start; and a faulty map that stops the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world/camera.h"
#include "game/core/game_settings.h"
#include "game/map/map.h"
#include "game/map/map_content.h"
#include "game/map/map_view.h"
#include "game/network/color_setter.h"
#include "scenes/map_scene.h"
#include "scenes/script_hooks.h"
#include "scenes/state_dump.h"
#include "../support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

// Signed channels from 0 to 255, so that Near can subtract them without wrapping round.
struct Rgb {
    int r, g, b;
};
// Takes the channels out of a packed pixel and drops alpha: 0xFF336699 gives 51, 102, 153.
Rgb Split(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}
// Rounds instead of cutting off, so a channel of 0.5 gives 127.5 and becomes 128.
Rgb Bytes(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
// Each channel has to be within the tolerance by itself; a large difference in one is not evened
// out by the others.
bool Near(uint32_t argb, Rgb b, int tolerance) {
    Rgb a = Split(argb);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// Weighted brightness from 0 to 1. The weights add up to 1, so white gives 1 and pure green 0.587.
float Lum(uint32_t argb) {
    Rgb a = Split(argb);
    return (0.299f * a.r + 0.587f * a.g + 0.114f * a.b) / 255.f;
}

// Below the top bar of the HUD, where only the map is drawn.
constexpr float kHudBottom = 260;

// Boots the game for a test and loads the same map separately, so that what the game draws or
// dumps is compared with the content and not with itself.
class MapSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.emplace("map-scene");
        // Remembered because FaultyMap points the resources at another folder; TearDown puts it
        // back.
        contentRoot = engine::Resources::Root();
        content = game::MapContent::LoadResource("Map/map");
    }
    void TearDown() override {
        app.reset();
        // The root is global. Left on the changed folder, it would make later tests load the
        // faulty map.
        engine::Resources::SetRoot(contentRoot);
    }

    // Returns void because gtest's fatal assertions need that. A failed one leaves only this
    // function, not the test that called it.
    void BootToGame() {
        ASSERT_TRUE(app->Boot(1080, 1920));
        ASSERT_TRUE(app->ReachGameScene());
        app->Step();
    }
    // Lets the start-up glide and zoom finish, then draws a frame.
    void Settle() {
        ASSERT_TRUE(app->SettleCamera());
        // The second argument asks for a drawn frame. Pixel reads the screen, so it needs one
        // drawn after the camera has come to rest.
        app->Step(1, true);
    }

    // Does not check the range itself; SurfaceBrightness asks OnMap before it reads a point.
    uint32_t Pixel(Vec2 p) const { return app->platform->Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // The limits match the 1080 by 1920 screen given to Boot, less the strip under the top bar.
    bool OnMap(Vec2 p) const { return p.x >= 0 && p.x < 1080 && p.y >= kHudBottom && p.y < 1920; }
    Vec2 Screen(Vec2 world) const { return engine::Camera::main()->WorldToScreen({world, 0}); }

    // The median brightness of a region's surface where nothing is drawn over it (away
    // from its border, every station and every lock); nullopt when too little is on screen.
    std::optional<float> SurfaceBrightness(const game::RegionContent& r) const {
        Vec2 lo = r.polygon[0], hi = r.polygon[0];
        for (Vec2 p : r.polygon) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        std::vector<float> samples;
        // Walks the polygon's bounding box in steps of 0.2 world units and keeps the points that
        // pass the filters below. The median is used so that a few odd pixels do not shift the
        // result as they would an average.
        for (float y = lo.y; y <= hi.y; y += 0.2f)
            for (float x = lo.x; x <= hi.x; x += 0.2f) {
                Vec2 w{x, y};
                if (!game::PointInPolygon(w, r.polygon) || game::DistanceToOutline(w, r.polygon) < 0.4f) continue;
                if (!OnMap(Screen(w)) || NearSomethingDrawn(w)) continue;
                samples.push_back(Lum(Pixel(Screen(w))));
            }
        if (samples.size() < 5) return std::nullopt;
        // Only the middle element has to be in its sorted place, so a full sort is not needed.
        // With 6 samples this takes index 3, the upper of the two middle ones.
        std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
        return samples[samples.size() / 2];
    }
    // Looks through all areas and not just the region being measured, since a station or lock of a
    // neighbour can reach over the border.
    bool NearSomethingDrawn(Vec2 w) const {
        for (const auto& a : content.areas)
            for (const auto& r : a.regions) {
                if ((r.lockPosition - w).Length() < 0.7f) return true;
                for (const auto& s : r.stations)
                    if ((s.position - w).Length() < 0.7f) return true;
            }
        return false;
    }
    // Points up to the margin outside an outline count as land too, which keeps the drawn edge of
    // the coast out of the water check.
    bool OnLand(Vec2 w, float margin) const {
        for (const auto& a : content.areas)
            if (game::PointInPolygon(w, a.outline) || game::DistanceToOutline(w, a.outline) < margin) return true;
        return false;
    }
    // Refers into content, so it is valid as long as the fixture is. It expects the map to hold
    // the first area and its first region.
    const game::RegionContent& FirstRegion() const {
        const game::AreaContent* area = content.FirstArea(game::GameSettings::Instance().firstArea);
        return *content.FindRegion(area->firstRegion);
    }

    std::optional<testsupport::HeadlessGame> app;
    std::string contentRoot;
    game::MapContent content;
};

TEST_F(MapSceneTest, FirstStartShowsTheOpenRegionsStationsOnBrightLandAmidMutedLandAndWater) {
    BootToGame();
    ASSERT_FALSE(scenes::MapContentFailed());
    Settle();

    // Every station of the starting region: a white face ringed in its line colour.
    const game::RegionContent& first = FirstRegion();
    std::set<int> linesSeen;
    for (const game::StationContent& s : first.stations) {
        SCOPED_TRACE(s.id);
        Vec2 c = Screen(s.position);
        ASSERT_TRUE(OnMap(c)) << "the starting region is in view";
        const Rgb line = Bytes(game::ColorSetter::GetColor(s.color));
        // Half the side of the square searched round a station, 0.35 world units turned into
        // pixels. At 100 pixels per unit that is 35 each way, or about 71 by 71 pixels.
        const float r = 0.35f * engine::Camera::main()->PixelsPerUnit();
        int ring = 0, white = 0;
        for (float y = c.y - r; y <= c.y + r; ++y)
            for (float x = c.x - r; x <= c.x + r; ++x) {
                uint32_t px = Pixel({x, y});
                // Adds 1 for each matching pixel, as true counts as 1. The line colour gets the
                // wider tolerance of the two.
                ring += Near(px, line, 12);
                white += Near(px, {255, 255, 255}, 4);
            }
        EXPECT_GE(ring, 20);
        EXPECT_GE(white, 20);
        linesSeen.insert(static_cast<int>(s.color));
    }
    EXPECT_GE(linesSeen.size(), 3u) << "the tutorial region shows several lines";

    // The open region is brighter than every locked region in view, and the regions of
    // areas not bought are dimmer than those of the bought one.
    std::optional<float> open = SurfaceBrightness(first);
    ASSERT_TRUE(open.has_value());
    int lockedSeen = 0, areaLockedSeen = 0;
    // Each starts at the far end of the range, so the first measured region replaces it.
    float darkestLocked = 1, brightestAreaLocked = 0;
    for (const auto& a : content.areas)
        for (const auto& r : a.regions) {
            if (r.id == first.id) continue;
            std::optional<float> b = SurfaceBrightness(r);
            // Too little of this region is on screen to judge, so it counts for neither group.
            if (!b) continue;
            SCOPED_TRACE(r.id);
            // Asks for a clear step of 0.03, about 8 of 255 levels for a grey, so that rounding
            // cannot pass as a difference.
            EXPECT_LT(*b, *open - 0.03f);
            if (a.name == game::GameSettings::Instance().firstArea) {
                ++lockedSeen;
                darkestLocked = std::min(darkestLocked, *b);
            } else {
                ++areaLockedSeen;
                brightestAreaLocked = std::max(brightestAreaLocked, *b);
            }
        }
    // Without a measured region in each group, the last comparison would use a start value and
    // could pass without proving anything.
    ASSERT_GT(lockedSeen, 0);
    ASSERT_GT(areaLockedSeen, 0);
    EXPECT_LT(brightestAreaLocked, darkestLocked);

    // Water wherever a corner of the screen is well off the land.
    const Rgb water = Bytes(game::DefaultMapPalette().water);
    int corners = 0;
    for (Vec2 corner : {Vec2{2, kHudBottom}, Vec2{1077, kHudBottom}, Vec2{2, 1917}, Vec2{1077, 1917}}) {
        Vec2 w = engine::Camera::main()->ScreenToWorld(corner).xy();
        // A corner on or near land proves nothing about water and is skipped. The count checked at
        // the end makes sure that at least one was tested.
        if (OnLand(w, 0.6f)) continue;
        ++corners;
        EXPECT_TRUE(Near(Pixel(corner), water, 2)) << corner.x << "," << corner.y << ": " << std::hex << Pixel(corner);
    }
    EXPECT_GT(corners, 0);
}

TEST_F(MapSceneTest, TheDumpOfAFirstStartListsAreasRegionsAndStationsAsTheMapLaysThemOut) {
    BootToGame();
    const nlohmann::json j = scenes::DumpState();
    const game::AreaName firstArea = game::GameSettings::Instance().firstArea;
    const int firstRegion = FirstRegion().id;

    ASSERT_EQ(j["areas"].size(), content.areas.size());
    for (size_t i = 0; i < content.areas.size(); ++i) {
        const auto& a = j["areas"][i];
        // Exactly the two keys checked below; an added key fails here.
        EXPECT_EQ(a.size(), 2u);
        EXPECT_EQ(a["name"], game::AreaNameText(content.areas[i].name));
        EXPECT_EQ(a["state"], content.areas[i].name == firstArea ? "Open" : "Close");
    }

    ASSERT_EQ(static_cast<int>(j["regions"].size()), content.RegionCount());
    EXPECT_EQ(j["regions"][0]["id"], firstRegion);
    EXPECT_EQ(j["regions"][0]["state"], "RegionOpened");
    EXPECT_EQ(j["regions"][0]["openIndex"], 0);
    for (const auto& r : j["regions"]) {
        SCOPED_TRACE(r.dump());
        // Whole key sets are compared, so an extra key fails just as a missing one does. Whoever
        // changes the dump has to change this list too.
        const std::set<std::string> keys = {"id", "name", "area", "state", "openIndex", "lockPosition"};
        std::set<std::string> got;
        for (auto it = r.begin(); it != r.end(); ++it) got.insert(it.key());
        EXPECT_EQ(got, keys);
        // Found by id and not by position, because the starting region is expected first in the
        // dump wherever the map has it.
        const game::RegionContent* rc = content.FindRegion(r["id"]);
        ASSERT_NE(rc, nullptr);
        const game::AreaContent* ac = content.AreaOfRegion(rc->id);
        EXPECT_EQ(r["area"], game::AreaNameText(ac->name));
        EXPECT_EQ(r["name"], rc->name);
        // The order of the tests matters: the starting region also lies in the first area, so it
        // has to be picked out before the area is asked.
        const char* state = rc->id == firstRegion ? "RegionOpened"
                            : ac->name == firstArea ? "RegionLocked"
                                                    : "AreaLocked";
        EXPECT_EQ(r["state"], state);
        EXPECT_NEAR(r["lockPosition"][0].get<double>(), rc->lockPosition.x, 1e-4);
        EXPECT_NEAR(r["lockPosition"][1].get<double>(), rc->lockPosition.y, 1e-4);
    }

    ASSERT_EQ(static_cast<int>(j["stations"].size()), content.StationCount());
    for (const auto& s : j["stations"]) {
        SCOPED_TRACE(s.dump());
        const std::set<std::string> keys = {"id",       "name",   "region", "area",        "kind", "color",
                                            "position", "active", "stage",  "connections", "near"};
        std::set<std::string> got;
        for (auto it = s.begin(); it != s.end(); ++it) got.insert(it.key());
        EXPECT_EQ(got, keys);
        const game::StationContent* sc = content.FindStation(s["id"]);
        ASSERT_NE(sc, nullptr);
        const game::RegionContent* rc = content.RegionOfStation(sc->id);
        EXPECT_EQ(s["region"], rc->id);
        EXPECT_EQ(s["area"], game::AreaNameText(content.AreaOfRegion(rc->id)->name));
        EXPECT_EQ(s["kind"], game::StationKindName(sc->kind));
        EXPECT_EQ(s["color"], game::ConnectorColorName(sc->color));
        ASSERT_EQ(s["position"].size(), 3u);
        EXPECT_NEAR(s["position"][0].get<double>(), sc->position.x, 1e-4);
        EXPECT_NEAR(s["position"][1].get<double>(), sc->position.y, 1e-4);
        EXPECT_EQ(s["position"][2], 0.0);
        EXPECT_EQ(s["active"], rc->id == firstRegion);
        EXPECT_EQ(s["stage"], 1);
        EXPECT_TRUE(s["connections"].empty());
        // Kept in the map's order, since comparing vectors checks the order of the neighbours as
        // well as their ids.
        std::vector<int> near;
        for (const auto& n : sc->neighbours) near.push_back(n.id);
        EXPECT_EQ(s["near"].get<std::vector<int>>(), near);
    }
}

TEST_F(MapSceneTest, ScriptsFindAStationWhereTheCameraShowsIt) {
    BootToGame();
    const game::StationContent& s = FirstRegion().stations.front();
    // Asked once right after the start and once 200 frames later, so a position worked out for an
    // earlier camera would not match the second time.
    for (int frames : {0, 200}) {
        app->Step(frames);
        std::optional<Vec2> at = scenes::StationScreenPosition(s.id);
        ASSERT_TRUE(at.has_value());
        Vec2 expected = Screen(s.position);
        EXPECT_NEAR(at->x, expected.x, 0.01f);
        EXPECT_NEAR(at->y, expected.y, 0.01f);
    }
    // An id the map does not have gives no position instead of a made-up one.
    EXPECT_FALSE(scenes::StationScreenPosition(987654).has_value());
}

// One way to spoil the map: make turns the good text into the faulty one, and mentions is text
// that at least one reported problem must contain. The name becomes part of the test's name, so
// gtest allows only letters, digits and underscores in it.
struct FaultCase {
    const char* name;
    std::string (*make)(const std::string& good);
    const char* mentions;
};

// Takes over the boot helpers and, above all, the TearDown that restores the content root.
class FaultyMap : public MapSceneTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyMap, IsNotBuiltAndEveryProblemIsLogged) {
    const FaultCase& c = GetParam();
    // The shipped content with the map replaced.
    const std::string root = app->dir() + "/content";
    // Everything is copied because the game loads its other resources from the same root; only the
    // map may differ.
    fs::copy(contentRoot, root, fs::copy_options::recursive);
    const std::string mapFile = root + "/Map/map.json";
    std::ifstream in(mapFile);
    // Read completely before the file is opened for writing below, as that empties it.
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the game boots.
    std::ofstream(mapFile, std::ios::trunc) << c.make(good);
    engine::Resources::SetRoot(root);
    // Cleared just before the boot, so that the errors found below come from this start.
    engine::Log::Clear();

    BootToGame();

    EXPECT_TRUE(scenes::MapContentFailed());
    // Has to hold before the front() in the message further down, which needs at least one
    // problem.
    ASSERT_FALSE(scenes::MapContentProblems().empty());
    bool mentioned = false;
    for (const std::string& p : scenes::MapContentProblems()) {
        EXPECT_TRUE(engine::Log::Contains(p, engine::LogLevel::Error)) << p;
        // Gathers over all problems: it is enough that one of them contains the text, while each
        // must have been logged.
        mentioned |= p.find(c.mentions) != std::string::npos;
    }
    EXPECT_TRUE(mentioned) << scenes::MapContentProblems().front();
    // No map object exists, and the game scene is still reached, as BootToGame requires. Station
    // lookups then give no position, even for a low id.
    EXPECT_EQ(game::Map::Instance(), nullptr);
    EXPECT_FALSE(scenes::StationScreenPosition(1).has_value());
}

// Breaks off inside the areas array, so it cannot be parsed. The good text is not needed here.
std::string NotJson(const std::string&) { return "{ \"version\": 1, \"areas\": [ "; }
// The second station of the first region takes the id of the first.
std::string TwiceUsedId(const std::string& good) {
    // The result is still valid JSON, so it gets past parsing and fails on its content, which the
    // other case never reaches.
    nlohmann::json j = nlohmann::json::parse(good);
    auto& stations = j["areas"][0]["regions"][0]["stations"];
    stations[1]["id"] = stations[0]["id"];
    return j.dump();
}

// The last argument names each test after its case, so a failure shows as
// Cases/FaultyMap.IsNotBuiltAndEveryProblemIsLogged/NotJson and not with a bare number.
INSTANTIATE_TEST_SUITE_P(Cases, FaultyMap,
                         ::testing::Values(FaultCase{"NotJson", NotJson, "Map/map"},
                                           FaultCase{"TwiceUsedId", TwiceUsedId, "id used twice"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
