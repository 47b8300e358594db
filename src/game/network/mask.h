#pragma once
// One stamp of a rail's reveal: a small disc in the rail's colour that only shows
// inside sprite masks, so that it fills the rail's shape and nothing else. Stamps live
// in MasksPool; a hidden stamp is free.
#include "engine/component.h"
#include "engine/math.h"
#include "game/core/game_settings.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Mask : public engine::ComponentT<Mask> {
public:
    // Diameter of the "RailMask" stamp at scale 1, in world units.
    static constexpr float railMaskDiameter = 0.32f;

    engine::SpriteRenderer* spriteRenderer = nullptr;

    // Moves the stamp, gives it the sorting place and colour of what it reveals and
    // shows it.
    void Activate(engine::Vec3 position, int sortingLayerName, int sortingOrder, engine::Color color);
    // Hides the stamp, which hands it back to the pool.
    void Deactivate();
    // The stamp's picture and its uniform scale.
    void SetSprite(const SpriteRef& sprite, float scale);
    bool InUse() const;

    void RemapReferences(const engine::CloneMap& m) override { spriteRenderer = m.Map(spriteRenderer); }
};

}  // namespace game
