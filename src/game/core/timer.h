#pragma once
// A global tick every ten seconds (plus one frame) while the timer object lives.
#include "engine/component.h"
#include "engine/event.h"

namespace game {

class Timer : public engine::ComponentT<Timer> {
public:
    static engine::Event<>& on10SecPass();
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Wait();
    engine::RoutineHandle _10secDelay;
    bool _started = false;
};

}  // namespace game
