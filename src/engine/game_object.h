#pragma once
// Scene objects: a name, activation, a place in a tree, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Scene;
class Engine;

struct Transform {
    Vec3 localPosition;
    float localRotation = 0;  // degrees about the view axis, counter-clockwise
    Vec3 localScale{1, 1, 1};
};

class GameObject {
public:
    // Makes an object in the active scene (or under `parent`), active, with Awake and
    // OnEnable of its components run as they are added.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Makes a template: an object outside every scene. Its components get no hooks.
    static std::unique_ptr<GameObject> CreateTemplate(const std::string& name);
    // Deep-copies a template (or any object) with its children and components under
    // `parent` (the active scene when null). The copy keeps the template's activation.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame; from now on it gets
    // no more Update or LateUpdate calls.
    static void Destroy(GameObject* object);
    // Keeps a root object alive when another scene is loaded.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform;

    // Activation
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool destroyed() const { return _destroyed; }
    bool inScene() const { return _scene != nullptr; }
    Scene* scene() const { return _scene; }

    // Hierarchy
    GameObject* parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(size_t i) const { return _children[i].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves the object under another parent (null: a root of its scene). With
    // worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    // A direct child by name, or a path "a/b/c".
    GameObject* Find(const std::string& path) const;
    // Any descendant (depth first) with this name.
    GameObject* FindDeep(const std::string& name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // World transform
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && inScene()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Removes a component at the end of the frame (OnDisable, OnDestroy first).
    static void DestroyComponent(Component* component);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string n);

    void Attach(std::unique_ptr<Component> c);
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRecursive(Scene* s);
    void RefreshActive();
    void EnterScene(Scene* s);
    // Runs Awake/OnEnable (becoming active) or OnDisable (becoming inactive) down the tree.
    void PropagateActivation(bool nowActive);
    void ActivateComponent(Component* c);
    void MarkDestroyed();
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;
    void CollectClones(std::vector<std::pair<const Component*, Component*>>& out,
                       const GameObject& original);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf) ch->CollectInChildren<T>(out, includeInactive);
    }

    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // this and every parent active; see RefreshActive
    bool _destroyed = false;
    bool _isTemplate = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
