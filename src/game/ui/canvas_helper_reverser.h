#pragma once
// Keeps one object where a reference object is after the safe-area fitter has moved the
// canvas content: each time the observed fitter reports "applied", the object's world
// position becomes that of `clearParent`, an object the fitting does not move, whatever
// offset the fitting gave the object's real parent. Its place among its siblings (its
// drawing order) is kept.
#include "engine/component.h"

namespace engine {
class GameObject;
class SafeAreaFitter;
}

namespace game {

class CanvasHelperReverser : public engine::ComponentT<CanvasHelperReverser> {
public:
    engine::SafeAreaFitter* CanvasHelperToObserve = nullptr;
    engine::GameObject* clearParent = nullptr;

    void ReversePosition();

    // Follows the observed fitter from creation (or, when the fields are set after
    // creation, from the start, catching up with a fitting already applied).
    void Awake() override { Observe(); }
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Observe();
    engine::SafeAreaFitter* _observed = nullptr;
};

}  // namespace game
