#pragma once
// What the reveal animation needs from a drawn object: its sprites (the stamps are
// clipped to them), its sorting place and colour (the stamps copy them) and a way to
// fade it while the stroke runs.
#include <vector>

#include "engine/math.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class IMaskInteraction {
public:
    virtual ~IMaskInteraction() = default;
    virtual void SetAlpha(float value) = 0;
    // The sorting layer (the engine's layers are numbers).
    virtual int SortingLayerName() const = 0;
    virtual int SortingOrder() const = 0;
    virtual engine::Color Color() const = 0;
    // The sprites that make up the drawn object.
    virtual std::vector<engine::SpriteRenderer*> SpriteRenderers() const = 0;

protected:
    IMaskInteraction() = default;
    IMaskInteraction(const IMaskInteraction&) = default;
    IMaskInteraction& operator=(const IMaskInteraction&) = default;
};

}  // namespace game
