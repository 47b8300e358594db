#include "game/core/game_loader.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "game/core/db_manager.h"
#include "game/core/instance_cache.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/online_services.h"

namespace game {

GameLoader* GameLoader::instance() { return InstanceCache<GameLoader>::Get(false); }

void GameLoader::OnBeforeSceneLoadRuntimeMethod() { engine::Engine::Current().LoadScene(0); }

// The database's routines run on this object, so it outlives the loader scene.
void GameLoader::Awake() {
    if (!gameObject()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void GameLoader::Start() { StartRoutine(Load()); }

void GameLoader::OnDestroy() {
    InstanceCache<GameLoader>::Forget(this);
    UserDBManager::Shutdown();
}

engine::Routine GameLoader::Load() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetMaximumDeltaTime(0.01666f);
    OnlineServices::InitializeAsync({"production"});
    DBManager::Init(this);
    while (!UserDBManager::WasInited()) {
        OnlineServices::Poll();
        co_await engine::NextFrame{};
    }
    OnlineServices::Poll();
    engine::Engine::Current().LoadScene(1);
    // Return reminders are rescheduled here once notifications are part of the game.
}

}  // namespace game
