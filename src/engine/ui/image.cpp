/*
 * Draws a UI rectangle, whole or partly filled, into the draw list. Radial fills become a triangle
 * fan and return early; the other methods shrink the rectangle first and then draw it plain or
 * rounded.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/shapes.h"

namespace engine {

Rect Image::FilledRect(const Rect& r) const {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    switch (fillMethod) {
        case FillMethod::Horizontal: return {r.x, r.y, r.w * f, r.h};
        // Pixel y runs down, so the top edge moves: at a fill of 0.25, a height of 100 from y = 0
        // becomes y = 75, height 25.
        case FillMethod::Vertical: return {r.x, r.y + r.h * (1 - f), r.w, r.h * f};
        default: return r;
    }
}

void Image::Draw(const UiDrawContext& ctx) {
    Color c = DrawColor(ctx);
    if (c.a <= 0.001f) return;
    const Rect& r = ctx.screenRect;
    if (fillMethod == FillMethod::Radial) {
        float f = std::clamp(fillAmount, 0.f, 1.f);
        if (f <= 0) return;
        // A fan from the centre, clockwise from the top, cut at the rectangle's edges.
        Vec2 c0 = r.Center();
        Vec2 h{r.w / 2, r.h / 2};
        const int steps = std::max(4, static_cast<int>(std::ceil(64 * f)));
        // Follows the angle's direction to whichever side it meets first. The huge fallback drops
        // an axis the direction hardly moves along, avoiding a division by zero.
        auto edge = [&](float a) {
            Vec2 d{std::sin(a), -std::cos(a)};
            float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
            float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
            return c0 + d * std::min(tx, ty);
        };
        std::vector<Vertex> tris;
        Vec2 prev = edge(0);
        for (int i = 1; i <= steps; ++i) {
            Vec2 next = edge(2 * kPi * f * static_cast<float>(i) / steps);
            tris.push_back({c0, c});
            tris.push_back({prev, c});
            tris.push_back({next, c});
            prev = next;
        }
        ctx.list.AddTriangles(tris.data(), tris.size());
        return;
    }
    Rect fr = FilledRect(r);
    if (fr.w <= 0 || fr.h <= 0) return;
    float radius = cornerRadius * ctx.pixelsPerUnit;
    // The radius is capped by the filled part, not the full rectangle, so a nearly empty bar stays
    // a valid shape.
    if (radius > 0.5f)
        Shapes::FillRoundedRect(ctx.list, fr, std::min(radius, std::min(fr.w, fr.h) / 2), c);
    else
        Shapes::FillRect(ctx.list, fr, c);
}

}  // namespace engine
