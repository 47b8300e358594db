/*
 * Keeps reusable reveal stamps as children of this object. Start fills the pool, RequestMask hands
 * out a hidden stamp or makes a new one when none is free, and hiding a stamp frees it again
 * without a call to the pool. The pool grows on demand and does not shrink.
 */
#include "game/network/masks_pool.h"

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/core/game_settings.h"
#include "game/network/mask.h"
#include "game/network/reveal_stroke.h"

namespace game {

void MasksPool::Start() {
    for (int i = 0; i < initMasksValue; ++i) {
        Mask* mask = Copy();
        masksPool.push_back(mask);
        SetMaskSprite(mask);
    }
}

Mask* MasksPool::Copy() {
    engine::GameObject* object = nullptr;
    if (maskTemplate) {
        object = engine::GameObject::Instantiate(*maskTemplate->gameObject(), gameObject());
    } else {
        // No template: a bare hidden stamp.
        object = engine::GameObject::Create("Mask", gameObject());
        // Hidden from the start, so a bare stamp counts as free.
        object->SetActive(false);
        auto* stamp = object->AddComponent<Mask>();
        stamp->spriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    }
    return object->GetComponent<Mask>();
}

Mask* MasksPool::RequestMask() {
    const int index = FindFreeMaskIndex(static_cast<int>(masksPool.size()), _lastIndex,
                                        [this](int i) { return !masksPool[i]->InUse(); });
    if (index < 0) return CreateMask();
    _lastIndex = index;
    // Still hidden here, and so still free until the caller activates it; activate it before
    // requesting another.
    return masksPool[index];
}

Mask* MasksPool::CreateMask() {
    Mask* mask = Copy();
    // Unlike a reused stamp, a newly made one is handed out active and counts as in use at once.
    mask->gameObject()->SetActive(true);
    SetMaskSprite(mask);
    masksPool.push_back(mask);
    return mask;
}

void MasksPool::SetMaskSprite(Mask* mask) {
    const GameSettings& s = GameSettings::Instance();
    mask->SetSprite(s.railMaskSprite, s.railMaskScale);
}

int MasksPool::InUseCount() const {
    int n = 0;
    for (const Mask* m : masksPool) n += m->InUse() ? 1 : 0;
    return n;
}

void MasksPool::RemapReferences(const engine::CloneMap& m) {
    maskTemplate = m.Map(maskTemplate);
    for (auto*& mask : masksPool) mask = m.Map(mask);
}

}  // namespace game
