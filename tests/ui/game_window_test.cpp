// The game window's tap on the map: a finger going down where no collider is closes an
// open upgrade widget; on a station, or on the UI, it leaves the widget to them.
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
#include "game/ui/game_window.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

// A 1080×1920 screen; the camera shows 10 world units of height with the world origin
// at the screen centre (192 px per unit). A station's collider sits at the origin and
// a UI panel (the upgrade widget's own) in the top part of the screen.
class TapOnMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(Vec2{1080, 1920});
        e = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
        engine::GameObject::Create("Station")->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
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
    bool WidgetOpen() const {
        return window->UpgradeConnector() != nullptr && window->places.upgradeStationWidget->activeSelf();
    }

    std::unique_ptr<engine::Engine> e;
    game::GameWindow* window = nullptr;
    // The window only remembers the station; it never looks inside it here.
    alignas(16) unsigned char stationStorage[16] = {};
    game::Connector* station = reinterpret_cast<game::Connector*>(stationStorage);
};

TEST_F(TapOnMapTest, AFingerDownClosesTheUpgradeWidgetOnlyOnEmptyMap) {
    struct Case {
        const char* where;
        Vec2 at;
        bool staysOpen;
    } cases[] = {
        {"empty map", {540, 1500}, false},
        {"empty map near the edge", {20, 1900}, false},
        {"the station", {540, 960}, true},
        {"the station's rim", {540 + 80, 960}, true},
        {"the widget's own panel", {540, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        window->OpenUpgradeStationWidget(station);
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

TEST_F(TapOnMapTest, AHiddenGameWindowNoLongerListensToFingers) {
    window->OpenUpgradeStationWidget(station);
    window->gameObject()->SetActive(false);
    Press({540, 1500});
    EXPECT_EQ(window->UpgradeConnector(), station);

    window->gameObject()->SetActive(true);
    Press({540, 1500});
    EXPECT_EQ(window->UpgradeConnector(), nullptr);
    // Listening again once, not twice.
    EXPECT_EQ(engine::InputSystem::Get().onFingerDown.Count(), 1u);
}

}  // namespace
