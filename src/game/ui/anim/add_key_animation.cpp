/*
 * Flies a key across the HUD and reports the key count on landing. A connector's key event starts
 * ShowAnimation, which places the key and starts one tween; that tween's completion calls
 * EndAnimation, which hides the key, pulses the icon and raises this class's own event. The two
 * events share the name onKeyAdd, but the connector's carries a region and this one a count. Start
 * must run first, since it stores the icon's size and subscribes.
 */
#include "game/ui/anim/add_key_animation.h"

#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/core/game_controller.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/persistence/user_db_manager.h"

namespace game {

// Built on first use, so subscribers can register before any instance exists.
engine::Event<int>& AddKeyAnimation::onKeyAdd() {
    static engine::Event<int> e;
    return e;
}

void AddKeyAnimation::Start() {
    // Taken before any pulse, as EndAnimation resets the icon to this size.
    if (staticKey) _staticKeyScale = staticKey->transform.localScale;
    Connector::onKeyAdd().Remove(this);
    Connector::onKeyAdd().Add(this, [this](Region* region) { ShowAnimation(region); });
}

void AddKeyAnimation::OnDestroy() {
    Connector::onKeyAdd().Remove(this);
    // A flight must not land on a gone animation.
    if (movableKey && !movableKey->destroyed()) engine::Tween::Kill(movableKey);
}

void AddKeyAnimation::RemapReferences(const engine::CloneMap& map) {
    movableKey = map.Map(movableKey);
    staticKey = map.Map(staticKey);
}

void AddKeyAnimation::ShowAnimation(Region* region) {
    if (!movableKey) return;
    auto* key = movableKey->GetComponent<engine::RectTransform>();
    if (!key) return;
    // A key still in the air gives way to the new one; the count it brings is in the
    // new one's count.
    engine::Tween::Kill(movableKey);
    movableKey->SetActive(true);
    engine::Camera* cam = engine::Camera::main();
    // The lock's world position goes through the screen into the key's own coordinates; with no
    // camera or region the key starts at its anchor.
    if (cam && region)
        key->SetAnchoredPosition(key->AnchoredPositionForScreenPoint(cam->WorldToScreen(region->LockPosition())));
    else
        key->SetAnchoredPosition({});
    // Without an icon to aim at, the key stays where it is, yet the tween still completes and the
    // count is still reported.
    engine::Vec3 target = movableKey->transform.localPosition;
    if (staticKey)
        if (auto* icon = staticKey->GetComponent<engine::RectTransform>())
            target = engine::Vec3(key->AnchoredPositionForScreenPoint(icon->screenPivot()), target.z);
    // With the default times the key lands 0.3 + 0.8 = 1.1 seconds after the start.
    engine::Tween::MoveTo(movableKey, target, flyTime, true)
        .SetDelay(flyDelay)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([this] { EndAnimation(); });
}

void AddKeyAnimation::EndAnimation() {
    if (movableKey) movableKey->SetActive(false);
    if (staticKey) {
        // A pulse still running starts again from the icon's own size, or two quick
        // keys would leave it swollen.
        engine::Tween::Kill(staticKey);
        staticKey->transform.localScale = _staticKeyScale;
        // Two ping-pong loops are one growth and one return, 0.15 + 0.15 = 0.3 seconds by default.
        engine::Tween::ScaleTo(staticKey, scaleUpValue, scaleUpTime)
            .SetEase(engine::Ease::OutQuart)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    // Read at landing, so keys earned during the flight are counted; with no user, 0 is reported.
    int keys = 0;
    if (UserDBManager::user) keys = UserDBManager::user->Current()->keyCount;
    onKeyAdd().Raise(keys);
}

namespace {

engine::Image* Part(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 at, float radius, engine::Color color) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->SetFixed(anchor, size, at);
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

}  // namespace

AddKeyAnimation* BuildAddKeyAnimation(engine::GameObject* hudParent, engine::GameObject* staticKey) {
    engine::GameObject* root = engine::GameObject::Create("AddKeyAnimation", hudParent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The overlay stretches over its parent, so it must let clicks through to what lies beneath.
    group->blocksRaycasts = false;
    group->interactable = false;

    // A golden key: a ring with a hole, a shaft and two teeth.
    const engine::Color gold = engine::Color::Hex(0xF2B824);
    engine::GameObject* key = engine::GameObject::Create("MovableKey", root);
    key->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {120, 60});
    Part(key, "Ring", {0, 0.5f}, {60, 60}, {30, 0}, 1e4f, gold);
    // Made after the ring so that it is drawn over it.
    Part(key, "Hole", {0, 0.5f}, {24, 24}, {30, 0}, 1e4f, engine::Color::Hex(0xFFF6DA));
    Part(key, "Shaft", {0, 0.5f}, {66, 16}, {88, 0}, 4, gold);
    Part(key, "Tooth1", {0, 0.5f}, {10, 20}, {100, -14}, 2, gold);
    Part(key, "Tooth2", {0, 0.5f}, {10, 26}, {116, -17}, 2, gold);
    key->SetActive(false);

    auto* anim = root->AddComponent<AddKeyAnimation>();
    anim->movableKey = key;
    anim->staticKey = staticKey;
    return anim;
}

}  // namespace game
