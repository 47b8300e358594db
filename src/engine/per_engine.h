#pragma once
// State that lives as long as one engine: the physics world, the tween list, the input
// router, the render pass. Made on first use for Engine::Current() and dropped when that
// engine shuts down, so every test engine starts clean.
#include <memory>

#include "engine/engine.h"

namespace engine {

template <class T>
class PerEngine {
public:
    // The instance of the running engine, made (and its systems added) on first use.
    static T& Get() {
        Engine& e = Engine::Current();
        Slot& s = slot();
        if (!s.instance || s.owner != &e) {
            s.instance.reset();
            s.owner = &e;
            s.instance = std::make_unique<T>(e);
        }
        return *s.instance;
    }
    // The instance when it exists for the running engine, else null (no side effects).
    static T* GetIfExists() {
        Slot& s = slot();
        Engine* e = Engine::CurrentOrNull();
        return (e && s.owner == e) ? s.instance.get() : nullptr;
    }

private:
    struct Slot {
        std::unique_ptr<T> instance;
        Engine* owner = nullptr;
        Slot() {
            Engine::onShutdown().Add(this, [this] {
                instance.reset();
                owner = nullptr;
            });
        }
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

}  // namespace engine
