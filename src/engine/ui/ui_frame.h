#pragma once
// Layout frames of the screen UI. UI rectangles are in canvas units with the origin at
// the bottom left and y up (as anchors are given); a frame maps them to screen pixels
// (origin top left, y down) with a per-axis scale, so nested scales (a pulsing icon) work.
#include "engine/math.h"

namespace engine {

struct UiSpace {
    Vec2 base;             // screen pixel of the canvas-unit origin
    float kx = 1, ky = 1;  // pixels per canvas unit
    Vec2 Map(Vec2 p) const { return {base.x + p.x * kx, base.y - p.y * ky}; }
    Vec2 Unmap(Vec2 screen) const {
        return {kx != 0 ? (screen.x - base.x) / kx : 0, ky != 0 ? (base.y - screen.y) / ky : 0};
    }
    Rect MapRect(const Rect& r) const {  // r: min corner (x, y) and size, y up
        float w = r.w * kx, h = r.h * ky;
        Vec2 tl = Map({r.x, r.y + r.h});
        Rect out{tl.x, tl.y, w, h};
        if (w < 0) { out.x += w; out.w = -w; }
        if (h < 0) { out.y += h; out.h = -h; }
        return out;
    }
    // The space scaled by s about the point `about` (canvas units).
    UiSpace ScaledAbout(Vec2 about, Vec2 s) const {
        return {{base.x + about.x * (1 - s.x) * kx, base.y - about.y * (1 - s.y) * ky}, kx * s.x, ky * s.y};
    }
};

struct UiFrame {
    Rect rect;      // the node's rectangle in canvas units (y up), in `space`
    UiSpace space;  // maps the node and its children to the screen
    Rect ScreenRect() const { return space.MapRect(rect); }
};

}  // namespace engine
