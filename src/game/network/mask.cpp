/*
 * Places, colours, shows and hides one reveal stamp. The game object's active flag is the whole
 * in-use state: Activate sets it, Deactivate clears it and InUse reads it.
 */
#include "game/network/mask.h"

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"

namespace game {

void Mask::Activate(engine::Vec3 position, int sortingLayerName, int sortingOrder, engine::Color color) {
    gameObject()->SetPosition(position);
    if (spriteRenderer) {
        spriteRenderer->sortingLayer = sortingLayerName;
        spriteRenderer->sortingOrder = sortingOrder;
        spriteRenderer->color = color;
    }
    // Shown last, so the stamp does not appear with the place or colour of its previous use.
    gameObject()->SetActive(true);
}

void Mask::Deactivate() { gameObject()->SetActive(false); }

bool Mask::InUse() const { return gameObject()->activeSelf(); }

void Mask::SetSprite(const SpriteRef&, float scale) {
    // Every stamp picture is the round "RailMask": the stroke's head stays round
    // whichever way the rail runs.
    if (spriteRenderer) {
        spriteRenderer->shape = engine::SpriteShape::Disc;
        spriteRenderer->size = {railMaskDiameter, railMaskDiameter};
        spriteRenderer->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    }
    // Before any parent scaling, a scale of 0.5 gives a disc 0.16 units wide.
    gameObject()->transform.localScale = {scale, scale, 1};
}

}  // namespace game
