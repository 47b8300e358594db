// The rail drawing as the game scene wires it, driven by a finger on the headless
// screen: a drag from a station closes the station upgrade widget, the game window lets
// the finger through while it draws, and a release over the tutorial pair builds.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/world/camera.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/rail_builder.h"
#include "game/ui/game_window.h"
#include "../support/headless_game.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

class RailScene : public ::testing::Test {
protected:
    // Into the game scene, with the camera's start-up glide over.
    void Boot() {
        ASSERT_TRUE(app.Boot(1080, 1920));
        ASSERT_TRUE(app.ReachGameScene());
        app.Step();
        ASSERT_TRUE(app.SettleCamera());
        window = app.engine->FindObjectOfType<game::GameWindow>(true);
        ASSERT_NE(window, nullptr);
        group = window->gameObject()->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
    }
    Vec2 At(int id) const {
        game::Connector* c = game::ConnectorsContainer::Instance()->GetConnector(id);
        return engine::Camera::main()->WorldToScreen(c->gameObject()->position());
    }
    void Send(InputEvent::Type type, Vec2 at) {
        app.engine->InjectEvent({type, 1, at, 0});
        app.Step();
    }
    // Presses on `from` and moves the finger to `to` in small steps, still pressed.
    void DragTo(int from, int to) {
        Send(InputEvent::Type::PointerDown, At(from));
        for (int i = 1; i <= 12; ++i)
            Send(InputEvent::Type::PointerMove, At(from) + (At(to) - At(from)) * (static_cast<float>(i) / 12));
    }
    void Tap(int id) {
        Send(InputEvent::Type::PointerDown, At(id));
        Send(InputEvent::Type::PointerUp, At(id));
    }

    testsupport::HeadlessGame app{"rail-scene"};
    game::GameWindow* window = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(RailScene, ADragClosesTheUpgradeWidgetAndLetsTheFingerThroughTheWindowUntilReleased) {
    Boot();
    // The tutorial pair of the shipped map: stations 1 and 4.
    DragTo(1, 4);
    EXPECT_FALSE(group->blocksRaycasts);
    Send(InputEvent::Type::PointerUp, At(4));
    EXPECT_TRUE(group->blocksRaycasts);
    ASSERT_EQ(game::RailBuilder::Instance()->rails.size(), 1u);

    Tap(1);
    ASSERT_NE(window->UpgradeConnector(), nullptr) << "a tap on a connected station opens its upgrade widget";
    DragTo(1, 4);
    EXPECT_EQ(window->UpgradeConnector(), nullptr) << "drawing a rail closes it";
    Send(InputEvent::Type::PointerUp, At(4));
    EXPECT_EQ(game::RailBuilder::Instance()->rails.size(), 1u) << "the pair is joined already";
}

}  // namespace
