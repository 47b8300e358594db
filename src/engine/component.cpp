/*
 * Switches components on and off and passes their routines to the current engine. The enabled flag
 * is stored at once, but hooks run only for a live component on an active object in a scene.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform; }

const std::string& Component::name() const {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return _gameObject ? _gameObject->name : none;
}

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    if (!_gameObject || !_gameObject->inScene() || _gameObject->destroyed() || _destroyed) return;
    if (!_gameObject->activeInHierarchy()) return;
    if (on) {
        _gameObject->ActivateComponent(this);
    } else if (_enabledNotified) {
        // Cleared before the hook runs, so each OnDisable here answers one earlier OnEnable.
        _enabledNotified = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->inScene() &&
           !_gameObject->destroyed() && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Current().StopRoutine(handle);
    handle = {};
}

void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine
