#pragma once
// A component that paints part of the screen straight into the frame's draw list, after
// the world. Layout is in reference pixels of a 1080-wide portrait screen, scaled.
#include "engine/component.h"
#include "engine/render/draw_list.h"

namespace scenes {

struct ScreenFrame {
    engine::DrawList* list;
    engine::Vec2 size;  // screen pixels
    float scale;        // screen pixels per reference pixel
    engine::Rect Ref(float x, float y, float w, float h) const {
        return {x * scale, y * scale, w * scale, h * scale};
    }
};

class ScreenView : public engine::Component {
public:
    virtual void Draw(const ScreenFrame& frame) = 0;
};

}  // namespace scenes
