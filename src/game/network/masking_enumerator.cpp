/*
 * Runs one reveal as a coroutine. Init stores the request, builds the stroke and starts
 * MaskIncreasing, which masks the target's sprites, fades it, waits out the delay and then
 * advances the leading stamp once per frame, leaving others behind it. The normal end and Stop
 * share ReleaseMasks, but only the normal end restores the alpha and reports back.
 */
#include "game/network/masking_enumerator.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"
#include "game/core/game_settings.h"
#include "game/network/mask.h"
#include "game/network/mask_interaction.h"
#include "game/network/masks_pool.h"

namespace game {

void MaskingEnumerator::Init(IMaskInteraction* maskInteracting, MasksPool* pool, std::vector<engine::Vec3> points,
                             float speed, float delay, std::function<void()> callback) {
    _maskInteracting = maskInteracting;
    _pool = pool;
    _speed = speed;
    _delay = delay;
    _callBack = std::move(callback);
    _stroke = RevealStroke(std::move(points), speed);
    CalculateSegments();
    gameObject()->SetActive(true);
    _maskIncreasing = StartRoutine(MaskIncreasing());
}

void MaskingEnumerator::CalculateSegments() {
    _stroke.CalculateSegments();
    totalDistance = _stroke.totalDistance;
}

engine::Vec3 MaskingEnumerator::GetPositionByDistance(float distance) const {
    return _stroke.GetPositionByDistance(distance);
}

engine::SpriteMask* MaskingEnumerator::Create(engine::SpriteRenderer* onSprite) {
    auto* mask = onSprite->gameObject()->AddComponent<engine::SpriteMask>();
    mask->CopyShape(onSprite);
    mask->alphaCutoff = maskAlphaCutoff;
    mask->customRange = true;
    const int layer = _maskInteracting->SortingLayerName();
    const int order = _maskInteracting->SortingOrder();
    mask->backLayer = layer;
    // For a target at order 12 the range runs from back 11 to front 12, on the target's own layer.
    mask->backOrder = order - 1;
    mask->frontLayer = layer;
    mask->frontOrder = order;
    return mask;
}

engine::Routine MaskingEnumerator::MaskIncreasing() {
    IMaskInteraction* target = _maskInteracting;
    // Read once, before the first wait, so the stamps keep these values for the whole reveal. The
    // colour is taken before SetAlpha below and cannot pick up the fade.
    const int layer = target->SortingLayerName();
    const int order = target->SortingOrder();
    const engine::Color color = target->Color();
    for (engine::SpriteRenderer* sprite : target->SpriteRenderers())
        if (sprite) _spriteMasks.push_back(Create(sprite));
    target->SetAlpha(GameSettings::Instance().RailsMaskingParametres.maskingAlpha);

    co_await engine::Seconds{_delay};

    // Without a pool there is no stamp, yet the stroke still runs its course and the reveal
    // finishes normally after a warning.
    Mask* current = _pool ? _pool->RequestMask() : nullptr;
    const engine::Vec3 first = _stroke.Begin();
    if (current) {
        current->gameObject()->SetPosition(first);
        _usedMasks.push_back(current);
    } else {
        engine::Log::Warning("MaskingEnumerator.MaskIncreasing(). Try Catch Error: [" + gameObject()->name + "]");
    }

    while (_stroke.IsRunning()) {
        const RevealStroke::Step step = _stroke.Advance(engine::Time::deltaTime());
        if (current) current->Activate(step.position, layer, order, color);
        if (step.dropStamp && _pool) {
            // The previous stamp stays where it is and the new one leads from the same position.
            // It is activated at once because a reused stamp counts as free until it is shown.
            current = _pool->RequestMask();
            current->Activate(step.position, layer, order, color);
            _usedMasks.push_back(current);
        }
        co_await engine::NextFrame{};
    }

    target->SetAlpha(1);
    ReleaseMasks();
    _finished = true;
    if (_callBack) _callBack();
    // Raised last, because MaskCreator's listener destroys this object.
    onFinish.Raise(this);
}

void MaskingEnumerator::ReleaseMasks() {
    // Hiding a stamp is all it takes to return it, as the pool looks for hidden ones.
    for (Mask* m : _usedMasks)
        if (m && !m->gameObject()->destroyed()) m->Deactivate();
    _usedMasks.clear();
    // A mask whose sprite is going away goes with it.
    for (engine::SpriteMask* m : _spriteMasks)
        if (m && !m->gameObject()->destroyed()) engine::GameObject::DestroyComponent(m);
    _spriteMasks.clear();
}

// Does not call the target, so a faded alpha stays as it is.
void MaskingEnumerator::Stop() {
    StopRoutine(_maskIncreasing);
    ReleaseMasks();
    _callBack = nullptr;
}

}  // namespace game
