#pragma once
// Scales its canvas so the whole reference layout fits the screen: on a screen narrower
// than the reference (a tall phone) the widths are matched, on a wider one (a desktop
// window) the heights, so nothing laid out for 1080×1920 falls off an edge.
#include "engine/component.h"

namespace game {

class CanvasFitter : public engine::ComponentT<CanvasFitter> {
public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace game
