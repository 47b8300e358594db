#pragma once
// Sends a pooled object back to its pool a set time after it was handed out (a burst
// that plays once). Its trails and loops stop first; an object that is not pooled is
// destroyed instead.
#include <any>

#include "engine/component.h"
#include "game/pool/pool_listener.h"

namespace game {

class GamePoolTimer : public engine::ComponentT<GamePoolTimer>, public PoolListener {
public:
    bool isTimerEnabled = true;
    float TimeToReturn = 1;  // seconds

    void SetTimer(float timer) { _timeToReturn = timer; }
    // 0 when just handed out, 1 when due.
    float GetProgress() const;

    void OnPoolActivate(const std::any& value) override;
    void Update() override;

private:
    float _timeToReturn = 0;
};

}  // namespace game
