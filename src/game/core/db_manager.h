#pragma once
// The database bootstrap: one frame after it is started, the user database begins to load.
#include "engine/component.h"

namespace game {

class DBManager {
public:
    // Starts the bootstrap on `initScript` (the routines run there); a second call does nothing.
    static void Init(engine::Component* initScript);
    static bool WasInited() { return _wasInited; }
    static void ResetForTests();

private:
    static engine::Routine Bootstrap(engine::Component* initScript);
    static engine::Routine LoadUserDatabase();
    static bool _wasInit;
    static bool _wasInited;
};

}  // namespace game
