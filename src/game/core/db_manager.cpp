/*
 * Starts the user database on a component's routines: Init launches Bootstrap, which waits a frame
 * and then launches the stepwise load.
 */
#include "game/core/db_manager.h"

#include "game/persistence/user_db_manager.h"

namespace game {

bool DBManager::_wasInit = false;
bool DBManager::_wasInited = false;

void DBManager::Init(engine::Component* initScript) {
    if (_wasInit) return;
    // Set before the routine starts, so a repeated call cannot start a second bootstrap.
    _wasInit = true;
    initScript->StartRoutine(Bootstrap(initScript));
}

engine::Routine DBManager::Bootstrap(engine::Component* initScript) {
    co_await engine::NextFrame{};
    // Says that the bootstrap has run; the user data is still to be loaded at this point.
    _wasInited = true;
    UserDBManager::Init(initScript);
    initScript->StartRoutine(LoadUserDatabase());
}

// The user database loads one step per frame, beginning in the frame it was started.
engine::Routine DBManager::LoadUserDatabase() {
    while (true) {
        UserDBManager::LoadingStep();
        if (UserDBManager::WasInited() || UserDBManager::LoadFailed()) co_return;
        co_await engine::NextFrame{};
    }
}

void DBManager::ResetForTests() {
    _wasInit = false;
    _wasInited = false;
}

}  // namespace game
