// The map's views: what each surface, lock and station shows for the state of its map
// object, and that it follows a change of that state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "game/map/map_view.h"
#include "game/network/color_setter.h"
#include "game/network/sorting_order_calculator.h"
#include "game/network/station_view.h"
#include "game/network/visual_station.h"
#include "map_scene_fixture.h"

using namespace game;

namespace {

float Lum(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The small map with outlines for its areas and station 2 laid out as a hub.
class MapViewTest : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        for (size_t i = 0; i < content.areas.size(); ++i) {
            float x = 20.f * static_cast<float>(i);
            content.areas[i].outline = {{x, -1}, {x + 12, -1}, {x + 12, 12}, {x, 12}};
        }
        content.areas[0].regions[0].stations[1].visual = StationVisual::Big;
        content.Reindex();
    }
    void StartViews() {
        OpenSave();
        map = BuildMapFromContent(content, nullptr);
        views = AttachMapViews(map, content);
        world->Step();
    }
    RegionView* RV(int id) const { return R(id)->GetComponent<RegionView>(); }
    StationView* SV(int id) const { return S(id)->visualStation->GetComponent<StationView>(); }
    AreaView* AV(AreaName name) const { return map->GetArea(name)->GetComponent<AreaView>(); }
    bool LockShown(int region) const {
        engine::GameObject* icon = R(region)->lock->Find("LockIcon");
        return icon && icon->activeInHierarchy();
    }

    MapView* views = nullptr;
};

TEST_F(MapViewTest, RegionSurfacesShowTheirStateDarkerTheFurtherFromOpen) {
    StartViews();
    struct Case {
        int region;
        RegionState state;
        bool lock;
    };
    const Case cases[] = {
        {1, RegionState::RegionOpened, false},  // the starting region
        {2, RegionState::RegionLocked, true},   // in the bought area
        {4, RegionState::AreaLocked, false},    // in an area not bought
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        ASSERT_EQ(R(c.region)->State(), c.state);
        engine::MeshRenderer* surface = RV(c.region)->surface;
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->sortingLayer, kRegionLayer);
        EXPECT_EQ(surface->sortingOrder, R(c.region)->meshRenderer.sortingOrder);
        EXPECT_EQ(surface->polygon(), R(c.region)->meshRenderer.polygon);
        EXPECT_FALSE(surface->triangles().empty());
        EXPECT_EQ(LockShown(c.region), c.lock);
    }
    // Same land colour underneath (regions 1, 2 in Manhattan), so brightness alone tells
    // the states apart; an area not bought is dimmer than a locked region of any area.
    const float open = Lum(RV(1)->surface->color);
    const float locked = Lum(RV(2)->surface->color);
    const float areaLocked = Lum(RV(4)->surface->color);
    EXPECT_GT(open, locked + 0.03f);
    EXPECT_GT(locked, areaLocked + 0.03f);
    // Open surfaces are bright; muted ones stay light enough to read the map on.
    EXPECT_GT(open, 0.9f);
    EXPECT_GT(areaLocked, 0.5f);
}

TEST_F(MapViewTest, OpeningARegionBrightensItAndTakesItsLockAway) {
    StartViews();
    ASSERT_TRUE(LockShown(2));
    const engine::Color openColor = RV(1)->surface->color;
    ASSERT_NE(RV(2)->surface->color, openColor);

    R(2)->Open(false);
    world->Step();

    EXPECT_EQ(RV(2)->surface->color, openColor);
    EXPECT_EQ(RV(2)->surface->sortingOrder, GameSettings::Instance().regionOpenOrder);
    EXPECT_FALSE(LockShown(2));
}

TEST_F(MapViewTest, LandOfAnAreaBrightensWhenTheAreaIsBought) {
    StartViews();
    AreaView* manhattan = AV(AreaName::Manhattan);
    AreaView* brooklin = AV(AreaName::Brooklin);
    EXPECT_EQ(manhattan->land->color, manhattan->openColor);
    EXPECT_EQ(brooklin->land->color, brooklin->closedColor);
    EXPECT_LT(Lum(brooklin->closedColor), Lum(brooklin->openColor));
    EXPECT_EQ(brooklin->land->sortingLayer, kLandLayer);
    const float regionBefore = Lum(RV(4)->surface->color);

    UserDBManager::user->AddKey(2);
    bool isFree = false;
    ASSERT_TRUE(map->GetArea(AreaName::Brooklin)->TryOpen(isFree));
    world->Step();

    EXPECT_EQ(brooklin->land->color, brooklin->openColor);
    // Its region is now for sale: lighter, with its lock.
    EXPECT_GT(Lum(RV(4)->surface->color), regionBefore);
    EXPECT_TRUE(LockShown(4));
}

TEST_F(MapViewTest, LandIsFilledOnlyWhereRegionsLeaveItUncovered) {
    // Queens is a single region: give the area exactly that region's outline.
    content.areas[2].outline = content.areas[2].regions[0].polygon;
    StartViews();
    EXPECT_TRUE(AV(AreaName::Manhattan)->land->enabled());  // its regions cover a corner only
    EXPECT_FALSE(AV(AreaName::Queens)->land->enabled());    // every pixel is a region's
    EXPECT_FALSE(AV(AreaName::Queens)->land->triangles().empty());
}

TEST_F(MapViewTest, ShoreRunsJustOutsideTheCoastWhicheverWayTheOutlineTurns) {
    const std::vector<engine::Vec2> ccw = {{0, -1}, {12, -1}, {12, 12}, {6, 14}, {0, 12}};
    std::vector<engine::Vec2> cw(ccw.rbegin(), ccw.rend());
    content.areas[0].outline = ccw;
    content.areas[1].outline = cw;
    for (auto& p : content.areas[1].outline) p.x += 20;
    StartViews();
    for (AreaName name : {AreaName::Manhattan, AreaName::Brooklin}) {
        SCOPED_TRACE(static_cast<int>(name));
        const std::vector<engine::Vec2>& outline = content.FindArea(name)->outline;
        engine::GameObject* shore = map->GetArea(name)->gameObject()->Find("Shore");
        ASSERT_NE(shore, nullptr);
        auto* band = shore->GetComponent<engine::SpriteRenderer>();
        ASSERT_EQ(band->points.size(), outline.size());
        for (engine::Vec2 p : band->points) {
            EXPECT_FALSE(PointInPolygon(p, outline));
            // Half the band's width out along the edges (further at a corner's mitre), so its
            // inner edge meets the coast.
            const float d = DistanceToOutline(p, outline);
            EXPECT_GE(d, band->lineWidth / 2 - 0.01f);
            EXPECT_LE(d, band->lineWidth);
        }
    }
}

TEST_F(MapViewTest, ShoreLeavesOutTheBorderBetweenTwoAreas) {
    // Manhattan and Brooklin side by side, sharing the line x = 12.
    content.areas[0].outline = {{0, -1}, {12, -1}, {12, 12}, {0, 12}};
    content.areas[1].outline = {{12, -1}, {24, -1}, {24, 12}, {12, 12}};
    StartViews();
    for (AreaName name : {AreaName::Manhattan, AreaName::Brooklin}) {
        SCOPED_TRACE(static_cast<int>(name));
        std::vector<engine::SpriteRenderer*> bands;
        engine::GameObject* area = map->GetArea(name)->gameObject();
        for (size_t i = 0; i < area->ChildCount(); ++i)
            if (area->GetChild(i)->name == "Shore") bands.push_back(area->GetChild(i)->GetComponent<engine::SpriteRenderer>());
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_FALSE(bands[0]->closed);
        // Three sides of water: the band runs from corner to corner around them, in the
        // water, and never along the shared line.
        EXPECT_EQ(bands[0]->points.size(), 4u);
        for (engine::Vec2 p : bands[0]->points) {
            EXPECT_FALSE(PointInPolygon(p, content.areas[0].outline)) << p.x << "," << p.y;
            EXPECT_FALSE(PointInPolygon(p, content.areas[1].outline)) << p.x << "," << p.y;
        }
        const auto& pts = bands[0]->points;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            engine::Vec2 mid = (pts[i] + pts[i + 1]) * 0.5f;
            EXPECT_GT(std::abs(mid.x - 12), 1.f) << "a stretch along the shared line";
        }
    }
}

TEST_F(MapViewTest, StationsWearTheirLineColourInTheirLinesBands) {
    StartViews();
    // Stations 1 and 3 (Green, hub and not), and in region B once open 5 (Blue) and 8 (Red).
    R(2)->Open(false);
    world->Step();
    for (int id : {1, 3, 5, 8}) {
        SCOPED_TRACE(id);
        Connector* c = S(id);
        StationView* v = SV(id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->background->color, ColorSetter::GetColor(c->color));
        EXPECT_EQ(v->background->sortingOrder,
                  SortingOrderCalculator::GetOrder(SortingObject::StationBackground, c->color));
        EXPECT_EQ(v->face->sortingOrder, SortingOrderCalculator::GetOrder(SortingObject::Station, c->color));
        EXPECT_EQ(v->face->color, engine::Color::Hex(0xFFFFFF));
        // The face lies inside the ring.
        EXPECT_LT(v->face->size.x, v->background->size.x);
        EXPECT_GT(v->face->size.x, v->background->size.x * 0.4f);
        ASSERT_FALSE(v->markStrokes.empty());
        for (engine::SpriteRenderer* s : v->markStrokes) {
            EXPECT_EQ(s->sortingOrder, v->face->sortingOrder);
            EXPECT_LT(Lum(s->color), Lum(v->face->color) - 0.2f);  // readable on the white face
        }
    }
}

TEST_F(MapViewTest, HubIsLargerAndKeepsItsLineColourWhenRestoredFromTheSave) {
    StartViews();
    ASSERT_TRUE(SV(2)->IsBig());
    ASSERT_FALSE(SV(1)->IsBig());
    EXPECT_GT(SV(2)->background->size.x, SV(1)->background->size.x * 1.2f);
    EXPECT_EQ(SV(2)->face->sortingOrder, SortingOrderCalculator::GetOrder(SortingObject::Station, S(2)->color));

    // The second start restores the station from its saved row; a hub's visual then does
    // not tint itself, so it must show its laid-out colour, not a bare white ring.
    StartViews();
    EXPECT_EQ(SV(2)->background->color, ColorSetter::GetColor(ConnectorColor::Green));
    EXPECT_EQ(SV(1)->background->color, ColorSetter::GetColor(ConnectorColor::Green));
}

TEST_F(MapViewTest, FaceGrowsWithTheStageAndStaysInsideTheRing) {
    StartViews();
    StationView* v = SV(1);
    const float stageOne = v->face->size.x;
    S(1)->UpgradeConnector();
    S(1)->UpgradeConnector();
    world->Step(1);
    EXPECT_GT(v->face->size.x, stageOne);  // growing, not popping
    world->Step(30);
    const float stageThree = v->face->size.x;
    EXPECT_GT(stageThree, stageOne * 1.2f);
    EXPECT_LT(stageThree, v->background->size.x * 0.9f);
    EXPECT_FLOAT_EQ(stageThree, v->FaceSize());
}

TEST_F(MapViewTest, LineNumbersShowOnlyWhenTheCameraIsCloseEnoughToReadThem) {
    StartViews();
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    struct Case {
        float halfHeight;
        bool shown;
    };
    for (Case c : {Case{40, false}, Case{6, true}, Case{40, false}}) {
        SCOPED_TRACE(c.halfHeight);
        cam->orthographicSize = c.halfHeight;
        world->Step(2);
        EXPECT_EQ(views->MarksShown(), c.shown);
        EXPECT_EQ(SV(1)->mark->activeSelf(), c.shown);
    }
}

TEST(LineMarks, EveryLineHasItsOwnNumberWithinTheBox) {
    auto less = [](const std::vector<std::vector<engine::Vec2>>& a, const std::vector<std::vector<engine::Vec2>>& b) {
        auto flat = [](const std::vector<std::vector<engine::Vec2>>& s) {
            std::vector<float> f;
            for (const auto& stroke : s)
                for (engine::Vec2 p : stroke) f.insert(f.end(), {p.x, p.y});
            return f;
        };
        return flat(a) < flat(b);
    };
    std::vector<std::vector<std::vector<engine::Vec2>>> marks;
    for (int i = 0; i < kConnectorColorCount; ++i) {
        const auto& m = LineMarkStrokes(static_cast<ConnectorColor>(i));
        SCOPED_TRACE(i);
        ASSERT_FALSE(m.empty());
        for (const auto& stroke : m) {
            EXPECT_GE(stroke.size(), 2u);
            for (engine::Vec2 p : stroke) {
                EXPECT_LE(std::abs(p.x), 0.5f);
                EXPECT_LE(std::abs(p.y), 0.5f);
            }
        }
        for (const auto& other : marks) EXPECT_TRUE(less(m, other) || less(other, m)) << "same as an earlier line";
        marks.push_back(m);
    }
    EXPECT_TRUE(LineMarkStrokes(static_cast<ConnectorColor>(kConnectorColorCount)).empty());
}

TEST(MaterialLook, TintAndGreyOutApplyAtTheirStrength) {
    const engine::Color warm = engine::Color::Hex(0xF0E0C0);
    MaterialRef clear{"Open", engine::Color::Hex(0xFFFFFF), false};
    MaterialRef muted{"Lock", engine::Color::Hex(0x808080), true};
    EXPECT_EQ(ApplyMaterialRef(clear, warm, 1), warm);
    EXPECT_EQ(ApplyMaterialRef(muted, warm, 0), warm);
    const engine::Color full = ApplyMaterialRef(muted, warm, 1);
    EXPECT_FLOAT_EQ(full.r, full.g);  // fully greyed
    EXPECT_NEAR(Lum(full), Lum(warm) * 0.5f, 0.01f);
    const engine::Color half = ApplyMaterialRef(muted, warm, 0.5f);
    EXPECT_GT(half.r, half.b);  // some warmth left
    EXPECT_LT(Lum(half), Lum(warm));
    EXPECT_GT(Lum(half), Lum(full));
}

}  // namespace
