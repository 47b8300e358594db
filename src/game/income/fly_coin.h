#pragma once
// One coin that pops up over the map where coins were earned, rises and fades out.
// It stays over its map point while the camera pans and keeps its size against the
// camera's zoom; it hides itself (free for the next gain) when its speed runs out.
// With the defaults a coin lives 1.25 s and rises 3.125 of its units.
#include "engine/component.h"
#include "engine/math.h"

#include <vector>

namespace engine {
class Camera;
class Image;
class RectTransform;
}

namespace game {

class FlyCoin : public engine::ComponentT<FlyCoin> {
public:
    static constexpr float NormalScale = 20.0f;

    engine::Image* coinImage = nullptr;  // the picture that rises and fades
    float startSpeed = 5;                // units per second
    float accelerate = -4;               // change of speed per second

    // The map point the coin pops up at; set before the coin is shown.
    void Place(engine::Vec3 worldPosition) { _startPosition = worldPosition; }
    engine::Vec3 StartPosition() const { return _startPosition; }
    float Speed() const { return _speed; }

    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetAlpha(float alpha);
    void FollowMap(bool shareParentFrame);

    float _speed = 0;
    engine::Camera* _camera = nullptr;
    // Found again every time the coin is shown: its own rectangle and the pictures that fade.
    engine::RectTransform* _rect = nullptr;
    std::vector<engine::Image*> _images;
    engine::Vec3 _startPosition;
};

}  // namespace game
