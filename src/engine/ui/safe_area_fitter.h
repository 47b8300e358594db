#pragma once
// Fits its object's rectangle to the screen's safe area (clear of notches and rounded
// corners; the whole screen on a desktop) and raises onApplied each time it does: when it
// starts and whenever the safe area or the screen size changes.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class SafeAreaFitter : public ComponentT<SafeAreaFitter> {
public:
    Event<> onApplied;

    void Apply();
    void Start() override { Apply(); }
    void Update() override;

private:
    Rect _applied{-1, -1, -1, -1};
    Vec2 _screen;
};

}  // namespace engine
