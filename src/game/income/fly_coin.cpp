#include "game/income/fly_coin.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace game {

void FlyCoin::RemapReferences(const engine::CloneMap& map) {
    coinImage = map.Map(coinImage);
    _rect = nullptr;  // the template's; found again when the copy is shown
    _images.clear();
}

void FlyCoin::OnEnable() {
    _camera = engine::Camera::main();
    _rect = GetComponent<engine::RectTransform>();
    _images.clear();
    if (coinImage) _images = coinImage->gameObject()->GetComponentsInChildren<engine::Image>(true);
    if (coinImage) coinImage->transform().localPosition = {};
    _speed = startSpeed;
    SetAlpha(1);
    FollowMap(false);
}

void FlyCoin::SetAlpha(float alpha) {
    // The picture and whatever is drawn on it fade together.
    for (engine::Image* image : _images) image->color.a = alpha;
}

void FlyCoin::FollowMap(bool shareParentFrame) {
    _camera = engine::Camera::main();
    engine::RectTransform* rect = _rect;
    if (!_camera) {
        // Without a map camera the map point is a canvas point.
        if (rect) rect->SetAnchoredPosition(_startPosition.xy());
        return;
    }
    if (_camera->orthographicSize > 0) {
        const float s = NormalScale / _camera->orthographicSize;
        transform().localScale = {s, s, s};
    }
    if (!rect) return;
    // The coins share one parent: in the late update its frame is worked out once a frame
    // for all of them.
    const engine::GameObject* parent = gameObject()->parent();
    const engine::UiFrame parentFrame =
        shareParentFrame ? engine::Canvas::FrameOfThisFrame(parent) : engine::Canvas::FrameOf(parent);
    rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(_camera->WorldToScreen(_startPosition), parentFrame));
}

void FlyCoin::LateUpdate() {
    FollowMap(true);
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
