#pragma once
// Base of everything the world render pass draws: a sorting place and the shape's
// triangles in screen pixels. Renderers draw by sorting layer, then order in layer, then
// by their place in the scene tree (later objects on top).
#include <vector>

#include "engine/component.h"
#include "engine/render/draw_list.h"
#include "engine/world/affine.h"

namespace engine {

enum class Material { Default, Grey };

// The colour a material turns `c` into (grey keeps the brightness and drops the hue).
Color ApplyMaterial(Material m, Color c);

class Renderer2D : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The shape's extent in the object's local plane; false when it draws nothing.
    virtual bool LocalBounds(Vec2& min, Vec2& max) const = 0;
    // Appends the shape's triangles (3 vertices each) mapped by `toScreen` (local plane to
    // screen pixels).
    virtual void Tessellate(const Affine2& toScreen, std::vector<Vertex>& out) const = 0;
    // Drawn only where an active sprite mask covers it.
    virtual bool drawnInsideMasks() const { return false; }

protected:
    Renderer2D() = default;
    Renderer2D(const Renderer2D& o)
        : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder) {}
};

// Appends bare corner triangles mapped and coloured.
void EmitMapped(const std::vector<Vec2>& local, const Affine2& map, Color c, std::vector<Vertex>& out);

}  // namespace engine
