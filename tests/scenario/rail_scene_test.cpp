// The rail drawing as the game scene wires it, driven by a finger on the headless
// screen: a drag from a station closes the station upgrade widget, the game window lets
// the finger through while it draws, and a release over the tutorial pair builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/world/camera.h"
#include "game/core/db_manager.h"
#include "game/core/game_settings.h"
#include "game/localization/locale_service.h"
#include "game/map/camera_corrector.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/rail_builder.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/game_window.h"
#include "platform/headless/headless_platform.h"
#include "scenes/game_scenes.h"
#include "scenes/render_setup.h"
#include "../support/game_world.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Vec2;

class RailScene : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameSettings::Reset();
        engine::Application::SetSystemLanguageOverride("English");
        dir = testsupport::MakeTempDir("rail-scene");
        engine::Application::SetPersistentDataPath(dir);
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
    }
    void TearDown() override {
        e.reset();
        platform.reset();
        game::LocaleService::DestroyInstance();
        engine::Application::SetSystemLanguageOverride("");
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::GameSettings::Reset();
        fs::remove_all(dir);
    }
    void Step() {
        platform->Advance();
        e->Step(platform::HeadlessPlatform::kFrameSeconds, false);
    }
    // Into the game scene, with the camera's start-up glide over.
    void Boot() {
        platform = std::make_unique<platform::HeadlessPlatform>(1080, 1920);
        ASSERT_TRUE(platform->Ok());
        e = std::make_unique<engine::Engine>(platform.get());
        scenes::InstallRenderer(*e);
        scenes::RegisterGameScenes(*e);
        e->Boot(scenes::kGameScene);
        for (int i = 0; i < 120 && e->activeSceneIndex() != scenes::kGameScene; ++i) Step();
        ASSERT_EQ(e->activeSceneIndex(), scenes::kGameScene);
        Step();
        auto* corrector = e->Find("CameraCorrector")->GetComponent<game::CameraCorrector>();
        for (int i = 0; i < 1500 && (!corrector->zoomed || corrector->IsMoving()); ++i) Step();
        ASSERT_TRUE(corrector->zoomed);
        window = e->FindObjectOfType<game::GameWindow>(true);
        ASSERT_NE(window, nullptr);
        group = window->gameObject()->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
    }
    Vec2 At(int id) const {
        game::Connector* c = game::ConnectorsContainer::Instance()->GetConnector(id);
        return engine::Camera::main()->WorldToScreen(c->gameObject()->position());
    }
    void Send(InputEvent::Type type, Vec2 at) {
        e->InjectEvent({type, 1, at, 0});
        Step();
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

    std::string dir;
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<engine::Engine> e;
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
