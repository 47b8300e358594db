#pragma once
// Starts the reveals: one MaskingEnumerator per revealed object, made from the reveal
// template under enumeratorsParent and destroyed when it ends. The stamps come from
// one shared pool.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class IMaskInteraction;
class MaskingEnumerator;
class MasksPool;

class MaskCreator : public engine::ComponentT<MaskCreator> {
public:
    MaskingEnumerator* maskingTemplate = nullptr;  // a hidden reveal
    MasksPool* pool = nullptr;
    engine::GameObject* enumeratorsParent = nullptr;

    // The first creator in the loaded scenes, inactive ones included; cached.
    static MaskCreator* Instance();
    // The creator that is up and running, without looking for one (safe while objects
    // are being torn down); nullptr when there is none.
    static MaskCreator* Running();

    MaskingEnumerator* InitMasking(IMaskInteraction* maskInteraction, std::vector<engine::Vec3> points, float speed,
                                   float delay, std::function<void()> callback);
    // Ends every reveal of the object without finishing it (the object is going away).
    void StopMasking(const IMaskInteraction* maskInteraction);

    const std::vector<MaskingEnumerator*>& MaskingEnumerators() const { return _maskingEnumeratorsList; }

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    void OnMaskingFinish(MaskingEnumerator* enumerator);

    std::vector<MaskingEnumerator*> _maskingEnumeratorsList;
};

}  // namespace game
