#include "game/core/timer.h"

#include "engine/engine.h"

namespace game {

engine::Event<>& Timer::on10SecPass() {
    static engine::Event<> e;
    return e;
}

void Timer::Start() {
    _started = true;
    _10secDelay = StartRoutine(Wait());
}

// Switched off, the routine stops with the object; switched on again it starts afresh.
void Timer::OnEnable() {
    if (_started && !engine::Engine::Current().IsRunning(_10secDelay))
        _10secDelay = StartRoutine(Wait());
}

engine::Routine Timer::Wait() {
    while (true) {
        co_await engine::Seconds{10.f};
        on10SecPass().Raise();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
