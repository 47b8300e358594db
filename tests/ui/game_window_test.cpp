// The game window and the upgrade widget: a tap on a connected station opens it, a
// second tap closes it; a finger going down where no collider is closes it, while a
// finger on a station or on the UI leaves it to them.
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
#include "game/network/connector.h"
#include "game/ui/game_window.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

// A 1080×1920 screen; the camera shows 10 world units of height with the world origin
// at the screen centre (192 px per unit). Station A sits at the origin, joined to B;
// Lonely has no rail. The upgrade widget's place holds a UI panel in the top part of
// the screen.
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
        engine::GameObject* place = engine::GameObject::Create("UpgradeStationWidget", windowObject);
        place->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.75f}, {400, 200});
        place->AddComponent<engine::Image>();
        window->places.upgradeStationWidget = place;
        place->SetActive(false);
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
    bool WidgetOpen() const {
        return window->UpgradeConnector() != nullptr && window->places.upgradeStationWidget->activeSelf();
    }

    std::unique_ptr<engine::Engine> e;
    game::GameWindow* window = nullptr;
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
                case 'h': window->places.upgradeStationWidget->SetActive(false); break;
            }
        }
        game::Connector* expected = c.openFor == 'A' ? a : c.openFor == 'B' ? b : nullptr;
        EXPECT_EQ(window->UpgradeConnector(), expected);
        EXPECT_EQ(window->places.upgradeStationWidget->activeSelf(), expected != nullptr);
        window->CloseUpgradeStationWidget();
        window->places.upgradeStationWidget->SetActive(false);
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
        {"a station", {540, 960}, true},
        {"a station's rim", {540 + 80, 960}, true},
        {"a station without rails", {540 - 384, 960}, true},
        {"the widget's own panel", {540, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Tap(a);
        ASSERT_TRUE(WidgetOpen());
        Press(c.at);
        EXPECT_EQ(WidgetOpen(), c.staysOpen);
        EXPECT_EQ(window->places.upgradeStationWidget->activeSelf(), c.staysOpen);
        window->CloseUpgradeStationWidget();
    }
}

TEST_F(TapOnMapTest, ClosingWithNothingOpenLeavesTheWidgetPlaceAlone) {
    // Another part may have shown the place for its own reasons; no station, no close.
    window->places.upgradeStationWidget->SetActive(true);
    Press({540, 1500});
    EXPECT_TRUE(window->places.upgradeStationWidget->activeSelf());
    EXPECT_EQ(window->UpgradeConnector(), nullptr);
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

}  // namespace
