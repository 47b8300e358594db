// The game window and its widgets: a tap on a connected station opens the upgrade
// widget, a second tap closes it; a finger going down where no collider is closes it,
// while a finger on a station or on the UI leaves it to them. A dragged route is priced
// for the price tag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/core/game_controller.h"
#include "game/network/buy_road_widget.h"
#include "game/network/connector.h"
#include "game/network/upgrade_station_widget.h"
#include "game/ui/game_window.h"
#include "../support/game_world.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

// A 1080×1920 screen; the camera shows 10 world units of height with the world origin
// at the screen centre (192 px per unit). Station A sits at the origin, joined to B;
// Lonely has no rail. The upgrade widget, when open, stands on its station (a card above
// it on screen).
class TapOnMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(Vec2{1080, 1920});
        e = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
        a = MakeStation("A", {0, 0});
        b = MakeStation("B", {2, 0});
        lonely = MakeStation("Lonely", {-2, 0});
        a->connections = {b};
        b->connections = {a};
        engine::Physics2D::Get();

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* windowObject = engine::GameObject::Create("GameWindow", canvas);
        windowObject->AddComponent<engine::RectTransform>()->Stretch();
        window = windowObject->AddComponent<game::GameWindow>();
        engine::GameObject* place = engine::GameObject::Create("UpgradeStationPlace", windowObject);
        place->AddComponent<engine::RectTransform>()->Stretch();
        window->places.upgradeStationWidget = place;
        widget = window->upgradeStationWidget = game::BuildUpgradeStationWidget(place);
        e->Step(1.0 / 60);
    }
    void TearDown() override {
        e.reset();
        engine::Screen::SetSize(std::nullopt);
    }

    void Press(Vec2 at) {
        e->InjectEvent({InputEvent::Type::PointerDown, 1, at, 0});
        e->Step(1.0 / 60);
        e->InjectEvent({InputEvent::Type::PointerUp, 1, at, 0});
        e->Step(1.0 / 60);
    }
    static game::Point* MakeStation(const char* name, Vec2 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        return o->AddComponent<game::Point>();
    }
    static void Tap(game::Connector* station) { game::GameController::onShowUpgradeStation().Raise(station); }
    bool WidgetOpen() const { return window->UpgradeConnector() != nullptr && widget->IsShown(); }

    std::unique_ptr<engine::Engine> e;
    game::GameWindow* window = nullptr;
    game::UpgradeStationWidget* widget = nullptr;
    game::Point* a = nullptr;
    game::Point* b = nullptr;
    game::Point* lonely = nullptr;
};

TEST_F(TapOnMapTest, ATapOnAConnectedStationOpensTheWidgetAndASecondTapClosesIt) {
    struct Case {
        const char* taps;  // A, B, L(onely), n(one); h: something else hid the widget
        char openFor;      // the station the widget is open for, or '-'
    } cases[] = {
        {"A", 'A'},
        {"AA", '-'},
        {"AAA", 'A'},
        {"AB", 'B'},
        {"L", '-'},
        {"AL", '-'},
        {"An", '-'},
        {"n", '-'},
        {"AhA", 'A'},  // hidden, so the same station opens it again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        for (const char* t = c.taps; *t; ++t) {
            switch (*t) {
                case 'A': Tap(a); break;
                case 'B': Tap(b); break;
                case 'L': Tap(lonely); break;
                case 'n': Tap(nullptr); break;
                case 'h': widget->Hide(); break;
            }
        }
        game::Connector* expected = c.openFor == 'A' ? a : c.openFor == 'B' ? b : nullptr;
        EXPECT_EQ(window->UpgradeConnector(), expected);
        EXPECT_EQ(widget->IsShown(), expected != nullptr);
        if (expected) {
            EXPECT_EQ(widget->CurrentConnector(), expected) << "filled in for its station";
        }
        window->CloseUpgradeStationWidget();
        EXPECT_FALSE(widget->IsShown());
    }
}

TEST_F(TapOnMapTest, AFingerDownClosesTheUpgradeWidgetOnlyOnEmptyMap) {
    struct Case {
        const char* where;
        Vec2 at;
        bool staysOpen;
    } cases[] = {
        {"empty map", {540, 1500}, false},
        {"empty map near the edge", {20, 1900}, false},
        {"a station", {540, 1000}, true},
        {"a station's rim", {540 + 80, 980}, true},
        {"a station without rails", {540 - 384, 960}, true},
        {"the widget's own card, over empty map", {540, 760}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Tap(a);
        ASSERT_TRUE(WidgetOpen());
        Press(c.at);
        EXPECT_EQ(WidgetOpen(), c.staysOpen);
        EXPECT_EQ(widget->IsShown(), c.staysOpen);
        window->CloseUpgradeStationWidget();
    }
}

TEST_F(TapOnMapTest, ClosingWithNothingOpenLeavesTheWidgetAlone) {
    // Shown by another part for its own reasons: no station remembered, nothing to close.
    widget->gameObject()->SetActive(true);
    Press({540, 1500});
    EXPECT_TRUE(widget->IsShown());
    EXPECT_EQ(window->UpgradeConnector(), nullptr);
}

TEST_F(TapOnMapTest, TheWidgetOpensJustAboveItsStation) {
    Tap(b);
    engine::Rect card = widget->GetComponent<engine::RectTransform>()->screenRect();
    Vec2 station = engine::Camera::main()->WorldToScreen(b->gameObject()->position());
    EXPECT_NEAR(card.x + card.w / 2, station.x, 1);
    // Its foot just above the station, so the station stays in sight and tappable.
    EXPECT_LE(card.y + card.h, station.y);
    EXPECT_GE(card.y + card.h, station.y - 60);
}

TEST_F(TapOnMapTest, AHiddenGameWindowNoLongerListensToFingersOrTaps) {
    Tap(a);
    window->gameObject()->SetActive(false);
    Press({540, 1500});
    Tap(a);
    EXPECT_EQ(window->UpgradeConnector(), a);

    window->gameObject()->SetActive(true);
    Press({540, 1500});
    EXPECT_EQ(window->UpgradeConnector(), nullptr);
    // Listening again once, not twice.
    EXPECT_EQ(engine::InputSystem::Get().onFingerDown.Count(), 1u);
    EXPECT_EQ(game::GameController::onShowUpgradeStation().Count(), 1u);
}

// The price tag follows the drag's route proposals through the window.
TEST(GameWindowRoute, AProposedRouteIsPricedOnTheTagAndNoneClosesIt) {
    testsupport::GameWorld world("ui-route");
    ASSERT_TRUE(world.LoadSave());
    auto* gc = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* windowObject = engine::GameObject::Create("GameWindow", canvas);
    windowObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* window = windowObject->AddComponent<game::GameWindow>();
    engine::GameObject* place = engine::GameObject::Create("BuyRoadWidget", windowObject);
    place->AddComponent<engine::RectTransform>()->Stretch();
    window->buyRoadWidget = game::BuildBuyRoadWidget(place);
    auto station = [](const char* name, float x) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform.localPosition = {x, 0, 0};
        return o->AddComponent<game::Point>();
    };
    game::Point* a = station("A", 0);
    game::Point* b = station("B", 3);
    game::Point* c = station("C", 5);
    a->connections = {b};
    b->connections = {a};
    world.Step();

    std::vector<game::Connector*> route{a, b, c};
    game::GameController::onShowBuyRoad().Raise(&route);
    EXPECT_TRUE(window->buyRoadWidget->IsShown());
    ASSERT_EQ(gc->roadPrices.size(), 1u) << "only the missing B–C rail";
    EXPECT_EQ(game::BuyRoadWidget::price, gc->roadPrices[0]);
    EXPECT_EQ(window->LastAConnector(), a);
    EXPECT_EQ(window->LastBConnector(), c);

    game::GameController::onShowBuyRoad().Raise(nullptr);
    EXPECT_FALSE(window->buyRoadWidget->IsShown());
    EXPECT_TRUE(gc->roadPrices.empty());
    EXPECT_EQ(window->LastAConnector(), nullptr);

    windowObject->SetActive(false);
    game::GameController::onShowBuyRoad().Raise(&route);
    EXPECT_TRUE(gc->roadPrices.empty()) << "a hidden window prices nothing";
}

}  // namespace
