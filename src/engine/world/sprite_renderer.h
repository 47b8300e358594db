#pragma once
// A sprite drawn from a procedural shape: the game's flat vector art needs no bitmaps.
// The shape is centred on the object (offset moves it), `size` is its drawn size in local
// units; polygons and polylines take their points in local units instead.
#include <vector>

#include "engine/math.h"
#include "engine/world/renderer2d.h"

namespace engine {

enum class SpriteShape {
    Rect,         // size.x × size.y
    RoundedRect,  // corners of `cornerRadius`
    Disc,         // an ellipse filling `size` (a circle when square)
    Ring,         // a disc of `size` with a hole, `ringWidth` thick
    Capsule,      // a rect with fully round ends (trains)
    Polygon,      // `points`, convex or not
    Polyline,     // `points` as a thick line of `lineWidth`, round joins and caps
};

enum class MaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer2D> {
public:
    SpriteShape shape = SpriteShape::Rect;
    Vec2 size{1, 1};
    Vec2 offset;
    float cornerRadius = 0.1f;
    float ringWidth = 0.1f;
    std::vector<Vec2> points;
    float lineWidth = 0.1f;
    bool closed = false;  // polyline joins its ends
    bool flipX = false, flipY = false;
    Color color;
    Color tint{1, 1, 1, 1};  // multiplies the colour (material tint)
    Material material = Material::Default;
    MaskInteraction maskInteraction = MaskInteraction::None;

    Color finalColor() const;
    void SetAlpha(float a) { color.a = a; }

    bool LocalBounds(Vec2& min, Vec2& max) const override;
    void Tessellate(const Affine2& toScreen, std::vector<Vertex>& out) const override;
    bool drawnInsideMasks() const override {
        return maskInteraction == MaskInteraction::VisibleInsideMask;
    }
    // The shape as convex outlines in local units (what a mask cut from this sprite
    // covers): one outline for round and rectangular shapes, one per segment of a line.
    void ConvexPieces(std::vector<std::vector<Vec2>>& out) const;

private:
    // Local-space triangles, with the screen scale they were made for (round shapes pick
    // their segment count from it). Rebuilt when the shape changes.
    void Build(float screenScale) const;
    struct Key {
        SpriteShape shape;
        Vec2 size, offset;
        float corner, ring, line, segScale;
        bool closed, fx, fy;
        std::vector<Vec2> points;
        bool valid = false;
    };
    mutable std::vector<Vec2> _tris;
    mutable Key _key{};
};

}  // namespace engine
