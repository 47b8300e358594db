/*
 * Switches lists of objects on, either a set number of frames after Start or once the player table
 * exists; null entries are skipped.
 */
#include "game/core/activate_at_start.h"

#include "game/persistence/user_db_manager.h"

namespace game {

void ActivateAtStart::Start() {
    // Zero or a negative count activates within Start itself, without a routine.
    if (framesToSkip <= 0) {
        for (auto* o : objectToActivate)
            if (o) o->SetActive(true);
        return;
    }
    StartRoutine(Activate());
}

engine::Routine ActivateAtStart::Activate() {
    for (int i = 0; i < framesToSkip; ++i) co_await engine::NextFrame{};
    for (auto* o : objectToActivate)
        if (o) o->SetActive(true);
}

void ActivateAfterUserTableLoaded::Start() { StartRoutine(Activate()); }

engine::Routine ActivateAfterUserTableLoaded::Activate() {
    while (!UserDBManager::user) co_await engine::NextFrame{};
    // Counted from the moment the table is found, not from Start.
    for (int i = 0; i < moreFramesToSkip; ++i) co_await engine::NextFrame{};
    for (auto* o : activateObjects)
        if (o) o->SetActive(true);
}

}  // namespace game
