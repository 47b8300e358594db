/*
 * Counts down from activation and, on the frame the time runs out, stops the effects and gives the
 * object back.
 */
#include "game/pool/game_pool_timer.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/pool/game_pool_manager.h"

namespace game {

float GamePoolTimer::GetProgress() const {
    if (TimeToReturn <= 0) return 1;
    return 1 - _timeToReturn / TimeToReturn;
}

void GamePoolTimer::OnPoolActivate(const std::any&) { _timeToReturn = TimeToReturn; }

void GamePoolTimer::Update() {
    // At 0 or below the countdown is over, so one run of it asks for one return.
    if (!isTimerEnabled || _timeToReturn <= 0) return;
    _timeToReturn -= engine::Time::deltaTime();
    if (_timeToReturn > 0) return;
    GamePoolManager::StopTrailPath(gameObject());
    GamePoolManager::StopLoopParticles(gameObject());
    GamePoolManager::ReturnToPool(gameObject(), true);
}

}  // namespace game
