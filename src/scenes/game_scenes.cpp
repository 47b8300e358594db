/*
 * Puts together the game's two scenes and hands them to the engine. RegisterGameScenes ties the
 * language store to the player's record, registers one build function per scene and adds the hook
 * that runs ahead of the first scene. The loader scene makes the loading objects and their screen.
 * The game scene renews the locale service, makes the controller and then builds map, HUD and
 * rails, an order the rail part depends on.
 */
#include "scenes/game_scenes.h"

#include "engine/game_object.h"
#include "game/core/activate_at_start.h"
#include "game/core/active_object.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_loader.h"
#include "game/core/timer.h"
#include "game/services/ads_manager.h"
#include "game/localization/locale_service.h"
#include "game/persistence/user_db_manager.h"
#include "scenes/hud_builder.h"
#include "scenes/loader_screen.h"
#include "scenes/map_scene.h"
#include "scenes/rail_scene.h"

namespace scenes {
namespace {

void BuildLoaderScene(engine::Scene&) {
    // The loader keeps the database open for the whole run.
    engine::GameObject* loader = engine::GameObject::Create("GameLoader");
    loader->AddComponent<game::GameLoader>();

    // Kept across scene loads, because BuildGameScene adds neither of these two components itself.
    engine::GameObject* active = engine::GameObject::Create("ActiveObject");
    active->AddComponent<game::ActiveObject>();
    active->AddComponent<game::Timer>();
    engine::GameObject::DontDestroyOnLoad(active);

    BuildLoaderScreen();
}

void BuildGameScene(engine::Scene&) {
    // The loader spoke the system language; from here on the player's saved one.
    game::LocaleService::DestroyInstance();
    (void)game::LocaleService::Instance();

    engine::GameObject* controller = engine::GameObject::Create("GameController");
    // Made first: the level setter takes the counter as a constructor argument, and the controller
    // is given the same pointer.
    auto* counter = controller->AddComponent<game::ExperienceCounter>();
    controller->AddComponent<game::ExpToCurrentLevelSetter>(counter);
    auto* gc = controller->AddComponent<game::GameController>();
    gc->ExpirienceCounter = counter;

    // Rewarded videos: the local provider has none, so video offers stay idle.
    engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();

    BuildMapScene();
    BuildGameHud();
    // Must come last. It looks up the GameController and the GameWindow made above, and skips the
    // wiring for whichever it does not find.
    BuildRailScene();
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    // Both functions look up the user on each call, so the store can be set before a user exists:
    // reading then gives an empty name and writing does nothing.
    game::LocaleService::SetLanguageStore(
        {[] { return game::UserDBManager::user ? game::UserDBManager::user->Current()->language : std::string(); },
         [](const std::string& name) {
             if (!game::UserDBManager::user) return;
             game::UserRecord* u = game::UserDBManager::user->Current();
             u->language = name;
             u->Save();
         }});
    engine.RegisterScene(kLoaderScene, "Loader", BuildLoaderScene);
    engine.RegisterScene(kGameScene, "Game", BuildGameScene);
    engine.AddBeforeFirstSceneHook(game::GameLoader::OnBeforeSceneLoadRuntimeMethod);
}

}  // namespace scenes
