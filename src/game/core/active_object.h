#pragma once
// The always-present host for routines of objects that may be switched off.
#include "engine/component.h"

namespace game {

class ActiveObject : public engine::ComponentT<ActiveObject> {
public:
    // The first ActiveObject in the loaded scenes, inactive ones included; cached.
    static ActiveObject* Instance();
    void OnDestroy() override;
};

}  // namespace game
