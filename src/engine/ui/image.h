#pragma once
// A filled UI rectangle: a plain or rounded panel, an icon disc (corner radius at least
// half the shorter side), a progress bar (fill amount), greyed out by the grey material.
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public ComponentT<Image, Graphic> {
public:
    float cornerRadius = 0;  // canvas units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;    // 0..1; horizontal fills from the left, vertical from the
                             // bottom, radial clockwise from the top
    void Draw(const UiDrawContext& ctx) override;
    // The filled part of a rectangle for horizontal and vertical fills (screen pixels).
    Rect FilledRect(const Rect& screen) const;
};

}  // namespace engine
