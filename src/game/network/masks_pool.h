#pragma once
// The reveal stamps, made once and reused: a stamp is free while it is hidden. Several
// reveals share the pool; each shows and hides only its own stamps. The pool only grows.
#include <vector>

#include "engine/component.h"

namespace game {

class Mask;

class MasksPool : public engine::ComponentT<MasksPool> {
public:
    Mask* maskTemplate = nullptr;  // a hidden stamp
    std::vector<Mask*> masksPool;  // in order of creation
    // Stamps made at start: enough for the longest route at one stamp per 0.15 units.
    int initMasksValue = 128;

    void Start() override;

    // The next free stamp, looking cyclically after the last one handed out; still
    // hidden (the caller shows it). A new, shown stamp when none is free.
    Mask* RequestMask();
    // A new stamp under the pool, shown, with its sprite.
    Mask* CreateMask();
    // Gives the stamp the settings' stamp sprite and scale.
    void SetMaskSprite(Mask* mask);

    int LastIndex() const { return _lastIndex; }
    int InUseCount() const;

    void RemapReferences(const engine::CloneMap& m) override;

private:
    Mask* Copy();

    int _lastIndex = 0;
};

}  // namespace game
