/*
 * Decides which sorting places a mask works on and turns its shape into convex outlines in screen
 * pixels. The outlines are first gathered in their owner's local plane, then mapped together.
 */
#include "engine/world/sprite_mask.h"

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {
bool After(int layer, int order, int refLayer, int refOrder) {
    return layer != refLayer ? layer > refLayer : order > refOrder;
}
}  // namespace

bool SpriteMask::Affects(int layer, int order) const {
    if (!customRange) return true;
    // The back end is exclusive, the front end inclusive. With back (0, 2) and front (1, 0), the
    // places (0, 3) and (1, 0) are affected, (0, 2) and (1, 1) are not.
    return After(layer, order, backLayer, backOrder) && !After(layer, order, frontLayer, frontOrder);
}

void SpriteMask::ScreenPieces(const Affine2& worldToScreen, std::vector<std::vector<Vec2>>& out) const {
    if (!covers()) return;
    std::vector<std::vector<Vec2>> local;
    const GameObject* owner = gameObject();
    switch (shape) {
        case Shape::Rect: {
            Vec2 h = size * 0.5f;
            local.push_back({offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + h,
                             offset + Vec2{-h.x, h.y}});
            break;
        }
        case Shape::Convex:
            if (outline.size() >= 3) {
                local.push_back(outline);
                // Shifts the copy, leaving `outline` as it was set.
                for (Vec2& p : local.back()) p += offset;
            }
            break;
        case Shape::FromSprite:
            if (!sprite || sprite->destroyed() || !sprite->gameObject()) return;
            sprite->ConvexPieces(local);
            // These pieces lie in the sprite's plane with its offset applied, so its object
            // supplies the transform, not the mask's.
            owner = sprite->gameObject();
            break;
    }
    Affine2 map = worldToScreen * Affine2::OfObject(*owner);
    for (auto& poly : local) {
        for (Vec2& p : poly) p = map(p);
        out.push_back(std::move(poly));
    }
}

}  // namespace engine
