/*
 * Keeps one pointer per type T, set in Awake and cleared in OnDestroy or at engine shutdown, so
 * callers reach the object without a scene search.
 */
#pragma once
// Base of single-instance scene objects: the object registers itself when it is created
// and unregisters when it is destroyed.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/component.h"
#include "engine/log.h"
#include "game/core/instance_cache.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        T* t = Slot();
        if (!t) engine::Log::Error(TypeName() + " is null");
        return t;
    }
    static bool isInitialized() { return Slot() != nullptr; }

    // A later object of the same type takes the slot over. A subclass with its own Awake must call
    // this one to be registered.
    void Awake() override { Slot() = static_cast<T*>(this); }
    void OnDestroy() override {
        // An older object that was already replaced must not clear its successor's entry.
        if (Slot() == this) Slot() = nullptr;
    }

protected:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton& o) : engine::Component(o) {}

private:
    static T*& Slot() {
        static T* instance = nullptr;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            engine::Engine::onShutdown().Add(&instance, [] { instance = nullptr; });
        }
        return instance;
    }
    static std::string TypeName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string n = (status == 0 && d) ? d : typeid(T).name();
        std::free(d);
        // Drops the namespace, so game::Foo is logged as Foo.
        auto colon = n.rfind("::");
        return colon == std::string::npos ? n : n.substr(colon + 2);
    }
};

}  // namespace game
