// Drawing a rail with one finger on a small map: the candidate line under the finger,
// the route shown and priced over a station of the same colour, what a release builds
// and pays, and what an interruption (a video, the window losing the focus) leaves.
//
//   Manhattan   A id 1 (open)     G1 (0,0) - G2 (3,0) - G3 (6,0), B4 (3,3) blue,
//                                 G6 (6,3) linked to nothing
//               B id 2 (locked)   G5 (9,0), linked to G3
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_renderer.h"
#include "game/core/game_controller.h"
#include "game/core/upgrade_cost_calculator.h"
#include "game/network/buy_road_widget.h"
#include "game/network/color_setter.h"
#include "game/network/lines_average_points.h"
#include "game/network/path_find_manager.h"
#include "game/network/path_find_widget.h"
#include "game/network/potential_rail.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_drawer.h"
#include "game/network/rail_network_builder.h"
#include "game/network/rail_trigger.h"
#include "game/network/sorting_order_calculator.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/game_window.h"
#include "../map/map_scene_fixture.h"

using namespace game;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

StationContent At(int id, float x, float y, std::vector<int> near, ConnectorColor color = ConnectorColor::Green) {
    StationContent s = maptest::StationAt(id, color, x, std::move(near));
    s.position = {x, y};
    return s;
}

MapContent DrawMap() {
    using maptest::RegionWith;
    MapContent m;
    AreaContent manhattan;
    manhattan.name = AreaName::Manhattan;
    manhattan.firstRegion = 1;
    manhattan.regions = {
        RegionWith(1, "A", {At(1, 0, 0, {2}), At(2, 3, 0, {1, 3}), At(3, 6, 0, {2, 5}), At(4, 3, 3, {}, ConnectorColor::Blue),
                                 At(6, 6, 3, {})},
                   {2}),
        RegionWith(2, "B", {At(5, 9, 0, {3})}, {1}),
    };
    m.areas = {manhattan};
    m.Reindex();
    return m;
}

// One rail of three units in the open region (open index 0).
Coins RailOfThree() { return UpgradeCostCalculator().GetRoadBuildCost(0, 3.f); }

class Drawing : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        content = DrawMap();
        LinesAveragePoints::dragAngle = 0;
        BuyRoadWidget::confirm = false;
        BuyRoadWidget::price = Coins(0);
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
    }
    void TearDown() override {
        MapWorld::TearDown();
        engine::Screen::SetSize(std::nullopt);
    }

    // The save, the rail network with its drawing, the game window that prices routes,
    // then the map's start-up.
    void StartGame() {
        OpenSave();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->transform().localPosition = {3, 0, -10};
        network = BuildRailNetwork(nullptr);
        drawing = BuildRailDrawing(network.builder, nullptr);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* windowObject = engine::GameObject::Create("GameWindow", canvas);
        windowObject->AddComponent<engine::RectTransform>()->Stretch();
        group = windowObject->AddComponent<engine::CanvasGroup>();
        drawing.drawer->canvasGroups = {group};
        window = windowObject->AddComponent<GameWindow>();
        engine::GameObject* tagPlace = engine::GameObject::Create("BuyRoadWidget", windowObject);
        tagPlace->AddComponent<engine::RectTransform>()->Stretch();
        window->buyRoadWidget = BuildBuyRoadWidget(tagPlace);
        engine::GameObject* hintPlace = engine::GameObject::Create("PathFindWidget", windowObject);
        hintPlace->AddComponent<engine::RectTransform>()->Stretch();
        hint = BuildPathFindWidget(hintPlace);
        StartMap();
        world->Step();
    }

    GameController* GC() const { return GameController::Instance(); }
    Vec3 Pos(int id) const { return S(id)->gameObject()->position(); }

    // The finger's moves reach the drawing as the station raises them; each move is
    // followed by a frame, in which the trigger meets what lies under the finger.
    void Begin(int id) {
        S(id)->onBeginDrag.Raise(S(id));
        from = id;
        MoveTo(Pos(id));
    }
    void MoveTo(Vec3 p) {
        S(from)->onDrag.Raise(p);
        world->Step();
    }
    void Release(Vec3 p) {
        S(from)->onEndDrag.Raise(p);
        world->Step();
    }
    void Drag(int a, int b) {
        Begin(a);
        MoveTo((Pos(a) + Pos(b)) * 0.5f);
        MoveTo(Pos(b));
        Release(Pos(b));
    }

    PathFindManager* Paths() const { return drawing.pathFindManager; }
    PotentialRail* Candidate() const { return drawing.potentialRail; }
    bool TagShown() const { return window->buyRoadWidget->IsShown(); }
    // Circles and lines of the route preview still in the scene.
    size_t PreviewPieces() const { return Paths()->gameObject()->ChildCount(); }
    std::vector<Connection> Rows() const {
        std::vector<Connection> out;
        for (int id = 1; id <= 5; ++id)
            for (const Connection& c : UserDBManager::userConnections->GetConnections(id)) out.push_back(c);
        return out;
    }
    void ExpectNothingShown() const {
        EXPECT_FALSE(Paths()->isPathFound);
        EXPECT_EQ(PreviewPieces(), 0u);
        EXPECT_FALSE(TagShown());
        EXPECT_THAT(GC()->roadPrices, IsEmpty());
        EXPECT_FALSE(Candidate()->PartsShown());
    }

    RailNetwork network;
    RailDrawingObjects drawing;
    GameWindow* window = nullptr;
    PathFindWidget* hint = nullptr;
    engine::CanvasGroup* group = nullptr;
    int from = 0;
};

TEST_F(Drawing, TheCandidateLineFollowsTheFingerAndGivesWayToTheRouteUntilTheFingerLeavesIt) {
    StartGame();
    GC()->SetCoins(RailOfThree());
    int buildBegins = 0;
    RailDrawer::onRailBuildBegin().Add(this, [&] { ++buildBegins; });
    Begin(1);
    RailDrawer::onRailBuildBegin().Remove(this);
    EXPECT_EQ(buildBegins, 1);
    EXPECT_FALSE(group->blocksRaycasts) << "the finger passes over the UI while it draws";
    // The station's line colour, dimmed, in the candidate band of its colour.
    const engine::Color line = ColorSetter::GetColor(ConnectorColor::Green);
    const float m = GameSettings::Instance().colorMultiplyier;
    for (const PotentialRailPart* part : {&Candidate()->start, &Candidate()->startCenter, &Candidate()->center,
                                          &Candidate()->endCenter, &Candidate()->end}) {
        EXPECT_EQ(part->sprite()->color, (engine::Color{line.r * m, line.g * m, line.b * m, 1}));
        EXPECT_EQ(part->sprite()->sortingOrder,
                  SortingOrderCalculator::GetOrder(SortingObject::PotentialRail, ConnectorColor::Green));
    }

    // Between the stations: a metro line from G1 to the finger, its end marker undrawn.
    const Vec3 finger{1.5f, 1.f, 0};
    MoveTo(finger);
    EXPECT_TRUE(drawing.trigger->gameObject()->activeSelf());
    EXPECT_EQ(drawing.trigger->gameObject()->position(), finger);
    ASSERT_TRUE(Candidate()->PartsShown());
    EXPECT_EQ(Candidate()->start.gameObject()->position(), Pos(1));
    EXPECT_EQ(Candidate()->end.gameObject()->position(), finger);
    EXPECT_FALSE(Candidate()->end.sprite()->enabled());
    const Vec3 bend = Candidate()->center.gameObject()->position();
    const Vec3 firstLeg = Candidate()->startCenter.gameObject()->position();
    EXPECT_NEAR(firstLeg.x, (Pos(1).x + bend.x) / 2, 1e-5);
    EXPECT_NEAR(firstLeg.y, (Pos(1).y + bend.y) / 2, 1e-5);
    EXPECT_NEAR(Candidate()->startCenter.sprite()->size.x, (bend - Pos(1)).Length(), 1e-5);

    // Over G2: the route is shown and priced, the candidate line hidden.
    MoveTo(Pos(2));
    ASSERT_TRUE(Paths()->isPathFound);
    EXPECT_EQ(Paths()->nearestPathConnectors, (std::vector<Connector*>{S(1), S(2)}));
    EXPECT_FALSE(Candidate()->PartsShown());
    EXPECT_TRUE(TagShown());
    EXPECT_THAT(GC()->roadPrices, ElementsAre(RailOfThree()));
    EXPECT_GT(PreviewPieces(), 0u);

    // Off G2 again: no route, no price, the candidate line back at the finger.
    const Vec3 away{3.f, 1.5f, 0};
    MoveTo(away);
    EXPECT_FALSE(Paths()->isPathFound);
    EXPECT_EQ(PreviewPieces(), 0u);
    EXPECT_FALSE(TagShown());
    EXPECT_THAT(GC()->roadPrices, IsEmpty());
    ASSERT_TRUE(Candidate()->PartsShown());
    EXPECT_EQ(Candidate()->end.gameObject()->position(), away);

    // Released there: nothing built, everything put away.
    Release(away);
    EXPECT_THAT(network.builder->rails, IsEmpty());
    EXPECT_EQ(GC()->GetCoins(), RailOfThree());
    ExpectNothingShown();
    EXPECT_FALSE(drawing.trigger->gameObject()->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(Drawing, TheCandidateLineKeepsItsFirstLegUntilTheFingerClearlyTurnsAway) {
    StartGame();
    Begin(1);
    struct Move {
        Vec3 finger;
        Vec3 bend;
    };
    // From G1 at the origin: far out at 21.8 degrees the leg stays level; within a degree
    // of 45 it turns diagonal, and stays diagonal when the finger goes back to 21.8.
    const Move moves[] = {
        {{5, 2, 0}, {3, 0, 0}},
        {{4, 3.9f, 0}, {3.9f, 3.9f, 0}},
        {{5, 2, 0}, {2, 2, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "finger at " << m.finger.x << ", " << m.finger.y);
        MoveTo(m.finger);
        const Vec3 bend = Candidate()->center.gameObject()->position();
        EXPECT_NEAR(bend.x, m.bend.x, 1e-4);
        EXPECT_NEAR(bend.y, m.bend.y, 1e-4);
        const Vec3 secondLeg = Candidate()->endCenter.gameObject()->position();
        EXPECT_NEAR(secondLeg.x, (m.finger.x + bend.x) / 2, 1e-4);
        EXPECT_NEAR(secondLeg.y, (m.finger.y + bend.y) / 2, 1e-4);
        EXPECT_NEAR(Candidate()->endCenter.sprite()->size.x, (bend - m.finger).Length(), 1e-4);
    }
    Release({5, 2, 0});
}

TEST_F(Drawing, OtherColoursArePassedOverAndAnUnreachableStationShowsTheHintUntilLeft) {
    StartGame();
    Begin(2);
    MoveTo(Pos(4));  // blue
    EXPECT_FALSE(Paths()->isPathFound);
    EXPECT_TRUE(Candidate()->PartsShown());
    EXPECT_FALSE(hint->container->activeSelf());

    // G6 shares the area but no line: the hint to open regions, by the station.
    MoveTo(Pos(6));
    EXPECT_FALSE(Paths()->isPathFound);
    EXPECT_TRUE(Candidate()->PartsShown());
    EXPECT_TRUE(hint->container->activeSelf());
    EXPECT_EQ(hint->WorldPosition(), Pos(6) + hint->pathFindWidgetOffset);
    EXPECT_FALSE(TagShown());
    MoveTo({7.5f, 3, 0});
    EXPECT_FALSE(hint->container->activeSelf());

    // G5 is hidden in its locked region and is never met; G3 is, and shows its route.
    MoveTo(Pos(5));
    EXPECT_FALSE(Paths()->isPathFound);
    MoveTo(Pos(3));
    EXPECT_TRUE(Paths()->isPathFound);
    Release(Pos(3));
    ExpectNothingShown();
}

struct ReleaseCase {
    const char* name;
    long coinsShort;  // how many coins the purse lacks for the rail
    bool builds;
};

std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) { return os << c.name; }

class Releases : public Drawing, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Releases, AReleaseOverTheRouteBuildsOnlyWhatThePurseCovers) {
    const ReleaseCase& c = GetParam();
    StartGame();
    const Coins purse = RailOfThree() - Coins(c.coinsShort);
    GC()->SetCoins(purse);
    Drag(1, 2);

    // Whatever the outcome, the drawing leaves nothing behind.
    ExpectNothingShown();
    EXPECT_FALSE(drawing.trigger->gameObject()->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts);
    if (c.builds) {
        ASSERT_EQ(network.builder->rails.size(), 1u);
        EXPECT_EQ(GC()->GetCoins(), purse - RailOfThree());
        EXPECT_THAT(S(1)->connections, ElementsAre(S(2)));
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Rows()[0].firstID, 1);
        EXPECT_EQ(Rows()[0].secondID, 2);
    } else {
        EXPECT_THAT(network.builder->rails, IsEmpty());
        EXPECT_EQ(GC()->GetCoins(), purse);
        EXPECT_THAT(S(1)->connections, IsEmpty());
        EXPECT_THAT(Rows(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Purse, Releases,
                         ::testing::Values(ReleaseCase{"Exact", 0, true}, ReleaseCase{"OneCoinShort", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, ARouteOverABuiltRailPaysAndBuildsOnlyTheMissingRail) {
    StartGame();
    GC()->SetCoins(RailOfThree() * Coins(3));
    Drag(1, 2);
    ASSERT_EQ(network.builder->rails.size(), 1u);
    Rail* ab = network.builder->rails[0];
    world->Step(60);

    // G1 to G3 passes over G2: the built G1-G2 alone is priced at nothing, no tag.
    Begin(1);
    MoveTo(Pos(2));
    EXPECT_TRUE(Paths()->isPathFound);
    EXPECT_FALSE(TagShown());
    EXPECT_THAT(GC()->roadPrices, IsEmpty());
    MoveTo(Pos(3));
    ASSERT_TRUE(Paths()->isPathFound);
    EXPECT_EQ(Paths()->nearestPathConnectors, (std::vector<Connector*>{S(1), S(2), S(3)}));
    EXPECT_THAT(GC()->roadPrices, ElementsAre(RailOfThree()));
    EXPECT_EQ(BuyRoadWidget::price, RailOfThree());
    Release(Pos(3));

    EXPECT_EQ(GC()->GetCoins(), RailOfThree());
    ASSERT_EQ(network.builder->rails.size(), 2u);
    EXPECT_EQ(network.builder->rails[0], ab);
    EXPECT_EQ(network.builder->rails[1]->startConnector, S(2));
    EXPECT_EQ(network.builder->rails[1]->endConnector, S(3));
    EXPECT_THAT(S(2)->connections, ElementsAre(S(1), S(3)));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1].firstID, 2);
    EXPECT_EQ(Rows()[1].secondID, 3);
    ExpectNothingShown();
}

TEST_F(Drawing, AReleaseOverARouteThatWasNeverPricedBuildsNothing) {
    StartGame();
    GC()->SetCoins(RailOfThree());
    // The tag's last word was "affordable", but no window prices this route.
    window->gameObject()->SetActive(false);
    BuyRoadWidget::confirm = true;
    Drag(1, 2);
    EXPECT_THAT(network.builder->rails, IsEmpty());
    EXPECT_EQ(GC()->GetCoins(), RailOfThree());
    EXPECT_FALSE(Paths()->isPathFound);
}

struct InterruptionCase {
    const char* name;
    std::function<void(engine::Engine&)> interrupt;
};

std::ostream& operator<<(std::ostream& os, const InterruptionCase& c) { return os << c.name; }

class Interruptions : public Drawing, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(Interruptions, DropWhatIsDrawnWhileTheFingerCanStillFindARoute) {
    const InterruptionCase& c = GetParam();
    StartGame();
    GC()->SetCoins(RailOfThree() * Coins(2));
    Begin(1);
    MoveTo(Pos(2));
    ASSERT_TRUE(Paths()->isPathFound);

    c.interrupt(*world->engine);
    world->Step();
    ExpectNothingShown();
    EXPECT_EQ(drawing.drawer->BeginConnector(), nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(drawing.trigger->gameObject()->activeSelf()) << "the drag goes on";

    // A release now, over the same station, builds nothing.
    Release(Pos(2));
    EXPECT_THAT(network.builder->rails, IsEmpty());
    EXPECT_EQ(GC()->GetCoins(), RailOfThree() * Coins(2));

    // The next drag is interrupted away from any station; the trigger still follows
    // the finger to G3, whose route is shown and built on release.
    Begin(1);
    MoveTo({1.5f, 1, 0});
    c.interrupt(*world->engine);
    world->Step();
    MoveTo(Pos(3));
    ASSERT_TRUE(Paths()->isPathFound);
    EXPECT_THAT(GC()->roadPrices, ElementsAre(RailOfThree(), RailOfThree()));
    Release(Pos(3));
    EXPECT_EQ(network.builder->rails.size(), 2u);
    EXPECT_EQ(GC()->GetCoins(), Coins(0));
}

INSTANTIATE_TEST_SUITE_P(
    Drag, Interruptions,
    ::testing::Values(InterruptionCase{"VideoStarts", [](engine::Engine&) { AdsManager::onAdStart().Raise(); }},
                      InterruptionCase{"FocusLost",
                                       [](engine::Engine& e) {
                                           e.InjectEvent({engine::InputEvent::Type::FocusLost, 0, {}, 0});
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
