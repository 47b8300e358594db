#pragma once
// Base of the UI's drawn elements (images and texts).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/world/renderer2d.h"

namespace engine {

struct UiDrawContext {
    DrawList& list;
    Rect screenRect;   // the element's rectangle in pixels
    float alpha;       // product of the canvas groups above
    float pixelsPerUnit;  // canvas scale (font sizes and radii are in canvas units)
    const std::string& language;
};

class Graphic : public Component {
public:
    Color color;
    Material material = Material::Default;
    bool raycastTarget = true;
    // Set by a button on the same object: its pressed or disabled look.
    Color stateTint{1, 1, 1, 1};

    virtual void Draw(const UiDrawContext& ctx) = 0;
    // The colour to draw with in this context.
    Color DrawColor(const UiDrawContext& ctx) const {
        Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                color.a * stateTint.a * ctx.alpha};
        return ApplyMaterial(material, c);
    }

protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o), color(o.color), material(o.material), raycastTarget(o.raycastTarget),
          stateTint(o.stateTint) {}
};

}  // namespace engine
