#pragma once
// Single-instance lookups: find the first object of a type in the loaded scenes on first
// use and keep it, until it is destroyed or the engine shuts down.
#include "engine/engine.h"

namespace game {

template <class T>
class InstanceCache {
public:
    static T* Get(bool includeInactive) {
        T*& p = Ref();
        if (!p)
            if (auto* e = engine::Engine::CurrentOrNull()) p = e->FindObjectOfType<T>(includeInactive);
        return p;
    }
    static void Set(T* t) { Ref() = t; }
    static void Forget(const T* t) {
        if (Ref() == t) Ref() = nullptr;
    }

private:
    static T*& Ref() {
        static T* p = nullptr;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            engine::Engine::onShutdown().Add(&p, [] { p = nullptr; });
        }
        return p;
    }
};

}  // namespace game
