#pragma once
// One running reveal. The object shows half-transparent while it waits for its delay;
// then a stroke of stamps in its colour runs along the route points at a set speed,
// clipped to the object's own sprites, and when it arrives the object turns opaque,
// the stamps go back to the pool and the callback runs.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/network/reveal_stroke.h"

namespace engine {
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace game {

class IMaskInteraction;
class Mask;
class MasksPool;

class MaskingEnumerator : public engine::ComponentT<MaskingEnumerator> {
public:
    static constexpr float maskAlphaCutoff = 0.2f;

    engine::Event<MaskingEnumerator*> onFinish;
    float totalDistance = 0;

    void Init(IMaskInteraction* maskInteracting, MasksPool* pool, std::vector<engine::Vec3> points, float speed,
              float delay, std::function<void()> callback);
    void CalculateSegments();
    engine::Vec3 GetPositionByDistance(float distance) const;
    // A sprite mask on the sprite's object with the sprite's shape, working only on the
    // kept sorting place, so the stamps of this reveal show inside this object alone
    // (and not inside other lines' masks).
    engine::SpriteMask* Create(engine::SpriteRenderer* onSprite);

    // Ends the reveal at once without finishing it (what it reveals is going away):
    // the stamps go back, the masks go, neither the callback nor onFinish runs.
    void Stop();

    IMaskInteraction* Target() const { return _maskInteracting; }
    float Delay() const { return _delay; }
    float Speed() const { return _speed; }
    const std::vector<engine::Vec3>& Points() const { return _stroke.Points(); }
    const std::vector<float>& SegmentsDistance() const { return _stroke.SegmentsDistance(); }
    // The stamps this reveal has shown so far.
    const std::vector<Mask*>& UsedMasks() const { return _usedMasks; }
    bool Finished() const { return _finished; }

private:
    engine::Routine MaskIncreasing();
    void ReleaseMasks();

    IMaskInteraction* _maskInteracting = nullptr;
    MasksPool* _pool = nullptr;
    float _speed = 0;
    float _delay = 0;
    RevealStroke _stroke;
    engine::RoutineHandle _maskIncreasing;
    std::function<void()> _callBack;
    std::vector<engine::SpriteMask*> _spriteMasks;
    std::vector<Mask*> _usedMasks;
    bool _finished = false;
};

}  // namespace game
