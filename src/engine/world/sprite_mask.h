#pragma once
// A mask that lets sprites "drawn inside masks" show only where it covers. Its shape is a
// rectangle, a convex outline, or the shape of a sprite renderer (followed live, so the
// mask matches the sprite as it moves and resizes).
//
// By default a mask works on every sprite drawn inside masks; with a custom range only on
// those whose (sorting layer, order) lies after `back` and up to `front`. A mask whose
// alpha is below its cut-off covers nothing.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/world/affine.h"

namespace engine {

class SpriteRenderer;

class SpriteMask : public ComponentT<SpriteMask> {
public:
    enum class Shape { Rect, Convex, FromSprite };
    Shape shape = Shape::Rect;
    Vec2 size{1, 1};
    Vec2 offset;
    std::vector<Vec2> outline;         // Convex: local units, either winding
    SpriteRenderer* sprite = nullptr;  // FromSprite
    float alpha = 1;
    float alphaCutoff = 0.2f;

    bool customRange = false;
    int backLayer = 0, backOrder = 0, frontLayer = 0, frontOrder = 0;

    // Makes this mask cover the sprite's shape.
    void CopyShape(SpriteRenderer* source) {
        shape = Shape::FromSprite;
        sprite = source;
    }
    bool covers() const { return alpha >= alphaCutoff; }
    bool Affects(int layer, int order) const;
    // The covered area as convex outlines in screen pixels.
    void ScreenPieces(const Affine2& worldToScreen, std::vector<std::vector<Vec2>>& out) const;

    void RemapReferences(const CloneMap& map) override { sprite = map.Map(sprite); }
};

}  // namespace engine
