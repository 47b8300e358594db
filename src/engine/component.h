#pragma once
// Components: behaviour attached to a GameObject, with the engine's lifecycle hooks.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Collider2D;
struct Transform;

// What a pointer handler learns about the pointer.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // screen pixels now
    Vec2 pressPosition;   // screen pixels where it went down
    Vec2 delta;           // screen pixels since the last event
    Vec3 worldPosition;   // `position` in world space (z = 0 plane)
    bool dragging = false;
    bool used = false;    // a handler may mark it used
};

// Maps template objects and components to their copies while a template is instantiated,
// so a copied component can point at the copies of what its template pointed at.
class CloneMap {
public:
    void Add(const void* from, void* to) { _map[from] = to; }
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = _map.find(original);
        return it == _map.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> _map;
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return _destroyed; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override Update (or LateUpdate) is dropped from that
    // phase of the frame the first time the engine calls it. An override must never call
    // Component::Update() or Component::LateUpdate() itself.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer handlers. A component that overrides any of them must also return true from
    // HandlesPointer(), so the pointer stops at its object.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}

    // Trigger overlaps of this object's colliders (see physics2d.h).
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // The window gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool) {}

    // Routines hosted by this component; they stop with its object (see routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Copying for Instantiate. ComponentT<> implements Clone; a component that points at
    // objects or components of its own template remaps them in RemapReferences.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledNotified = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroyed = false;
    size_t _registryIndex = SIZE_MAX;
    bool _noUpdate = false;      // learnt: Update is the base one
    bool _noLateUpdate = false;  // learnt: LateUpdate is the base one
    size_t _phaseSlot[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // in the engine's start/update/late lists

protected:
    // Copies leave the engine's bookkeeping behind.
    Component(const Component& o) : _enabled(o._enabled) {}
    Component& operator=(const Component&) = delete;
};

// Base for concrete components: gives them a copying Clone.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
