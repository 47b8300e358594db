#include "game/income/fly_coin.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace game {

void FlyCoin::RemapReferences(const engine::CloneMap& map) { coinImage = map.Map(coinImage); }

void FlyCoin::OnEnable() {
    _camera = engine::Camera::main();
    if (coinImage) coinImage->transform().localPosition = {};
    _speed = startSpeed;
    SetAlpha(1);
    FollowMap();
}

void FlyCoin::SetAlpha(float alpha) {
    if (!coinImage) return;
    // The picture and whatever is drawn on it fade together.
    for (engine::Image* image : coinImage->gameObject()->GetComponentsInChildren<engine::Image>(true))
        image->color.a = alpha;
}

void FlyCoin::FollowMap() {
    _camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!_camera) {
        // Without a map camera the map point is a canvas point.
        if (rect) rect->SetAnchoredPosition(_startPosition.xy());
        return;
    }
    if (_camera->orthographicSize > 0) {
        const float s = NormalScale / _camera->orthographicSize;
        transform().localScale = {s, s, s};
    }
    if (rect) rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(_camera->WorldToScreen(_startPosition)));
}

void FlyCoin::LateUpdate() {
    FollowMap();
    const float dt = engine::Time::deltaTime();
    _speed += accelerate * dt;
    if (_speed <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    SetAlpha(std::sqrt(_speed / startSpeed));
    if (coinImage) coinImage->transform().localPosition.y += _speed * dt;
}

}  // namespace game
