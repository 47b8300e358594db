/*
 * Creates, tracks and ends running reveals. InitMasking builds an enumerator, subscribes to its
 * finish, starts it and lists it. A natural finish comes back through OnMaskingFinish, while
 * StopMasking calls that same cleanup itself.
 */
#include "game/network/mask_creator.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "game/core/instance_cache.h"
#include "game/network/masking_enumerator.h"

namespace game {

namespace {
MaskCreator* g_running = nullptr;
}  // namespace

MaskCreator* MaskCreator::Instance() { return InstanceCache<MaskCreator>::Get(true); }

MaskCreator* MaskCreator::Running() { return g_running; }

void MaskCreator::Awake() {
    InstanceCache<MaskCreator>::Set(this);
    g_running = this;
}

void MaskCreator::OnDestroy() {
    InstanceCache<MaskCreator>::Forget(this);
    // Cleared only by the creator it points to, so destroying an older one leaves a newer one in
    // place.
    if (g_running == this) g_running = nullptr;
    // Reveals still listed must not call back into a destroyed creator.
    for (MaskingEnumerator* e : _maskingEnumeratorsList) e->onFinish.Remove(this);
    _maskingEnumeratorsList.clear();
}

MaskingEnumerator* MaskCreator::InitMasking(IMaskInteraction* maskInteraction, std::vector<engine::Vec3> points,
                                            float speed, float delay, std::function<void()> callback) {
    engine::GameObject* parent = enumeratorsParent ? enumeratorsParent : gameObject();
    MaskingEnumerator* enumerator = nullptr;
    if (maskingTemplate) {
        enumerator = engine::GameObject::Instantiate(*maskingTemplate->gameObject(), parent)
                         ->GetComponent<MaskingEnumerator>();
    } else {
        enumerator = engine::GameObject::Create("MaskingEnumerator", parent)->AddComponent<MaskingEnumerator>();
    }
    // Subscribed before Init starts the routine, so the finish cannot come before its listener.
    enumerator->onFinish.Add(this, [this](MaskingEnumerator* e) { OnMaskingFinish(e); });
    enumerator->Init(maskInteraction, pool, std::move(points), speed, delay, std::move(callback));
    _maskingEnumeratorsList.push_back(enumerator);
    return enumerator;
}

void MaskCreator::OnMaskingFinish(MaskingEnumerator* enumerator) {
    _maskingEnumeratorsList.erase(
        std::remove(_maskingEnumeratorsList.begin(), _maskingEnumeratorsList.end(), enumerator),
        _maskingEnumeratorsList.end());
    enumerator->onFinish.Remove(this);
    engine::GameObject::Destroy(enumerator->gameObject());
}

void MaskCreator::StopMasking(const IMaskInteraction* maskInteraction) {
    // Matches are collected first because OnMaskingFinish erases from the list, which would
    // invalidate the iterators of a loop over it.
    std::vector<MaskingEnumerator*> stopping;
    for (MaskingEnumerator* e : _maskingEnumeratorsList)
        if (e->Target() == maskInteraction) stopping.push_back(e);
    for (MaskingEnumerator* e : stopping) {
        // Stop has to come first: it hands back the stamps and removes the sprite masks, which
        // OnMaskingFinish does not do before destroying the enumerator.
        e->Stop();
        OnMaskingFinish(e);
    }
}

void MaskCreator::RemapReferences(const engine::CloneMap& m) {
    maskingTemplate = m.Map(maskingTemplate);
    pool = m.Map(pool);
    enumeratorsParent = m.Map(enumeratorsParent);
}

}  // namespace game
