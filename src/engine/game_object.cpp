/*
 * Keeps the object tree and turns changes to it into component hooks. An object is owned by its
 * parent's child list or, without a parent, by its scene's roots, while a template root belongs to
 * its caller; a move takes the owning pointer out of one list and puts it into another. Components
 * are registered and woken only once their object has a scene, so a template stays inert until
 * Instantiate clones it and the clone enters a scene. Destroying here only marks and queues; the
 * engine runs the last hooks and frees the memory.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent) {
        parent->AddChild(std::move(obj));
    } else {
        Scene* s = Engine::Current().EnsureActiveScene();
        raw->_scene = s;
        s->_roots.push_back(std::move(obj));
    }
    return raw;
}

// The caller owns the result. Without a scene, Attach neither registers its components nor calls
// their Awake.
std::unique_ptr<GameObject> GameObject::CreateTemplate(const std::string& name) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    obj->_isTemplate = true;
    return obj;
}

// The activation of the hierarchy is kept per object and refreshed down the tree
// whenever an object is switched or moved: the frame asks it for every component.
void GameObject::RefreshActive() {
    // Reads the parent's cached value, so the parent has to be up to date first; that is why the
    // refresh runs from the top down.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto& ch : _children) ch->RefreshActive();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Hooks depend on the effective state, not on the switch. Turning on a child under an inactive
    // parent only records _activeSelf, and its hooks wait until the parent is activated.
    bool was = activeInHierarchy();
    _activeSelf = active;
    RefreshActive();
    bool now = activeInHierarchy();
    if (_scene && !_destroyed && was != now) PropagateActivation(now);
}

// Awake runs once, the first time the object is active, even for a disabled component. Awake may
// disable or destroy the component or switch the object off, so everything is tested again before
// OnEnable. _enabledNotified pairs each OnEnable with one OnDisable.
void GameObject::ActivateComponent(Component* c) {
    if (c->_destroyed || _destroyed) return;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    if (c->_enabled && !c->_enabledNotified && activeInHierarchy() && !c->_destroyed) {
        c->_enabledNotified = true;
        c->OnEnable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Hooks may add components or move children, so both loops work on copied pointers. These stay
    // valid because destroyed objects are only queued, not freed, while hooks run.
    std::vector<Component*> comps;
    comps.reserve(_components.size());
    for (auto& c : _components) comps.push_back(c.get());
    Engine& e = Engine::Current();
    for (Component* c : comps) {
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a hook switched us off again
            ActivateComponent(c);
        } else {
            e.StopRoutinesOf(c);
            if (c->_enabledNotified) {
                c->_enabledNotified = false;
                c->OnDisable();
            }
        }
    }
    std::vector<GameObject*> kids;
    for (auto& ch : _children) kids.push_back(ch.get());
    // A child that is switched off itself sees no change and is passed over with its subtree, as
    // is one that a hook has moved to another parent.
    for (GameObject* ch : kids)
        if (ch->_activeSelf && ch->_parent == this) ch->PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    // Stored before Awake can run, so the component is already part of its object when its hooks
    // look for it.
    _components.push_back(std::move(c));
    if (_scene) {
        Engine::Current().Register(raw);
        if (activeInHierarchy() && !_destroyed) ActivateComponent(raw);
    }
}

void GameObject::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (auto& ch : _children) ch->SetSceneRecursive(s);
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->_parent = this;
    raw->_isTemplate = _isTemplate;
    _children.push_back(std::move(child));
    // Has to come before EnterScene, which reads the cached activation to decide whether to wake
    // the subtree.
    raw->RefreshActive();
    if (_scene && !raw->_scene) {
        raw->EnterScene(_scene);
    } else {
        raw->SetSceneRecursive(_scene);
    }
}

// Entering a scene: register every component below and wake what is active.
void GameObject::EnterScene(Scene* s) {
    SetSceneRecursive(s);
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole subtree is registered before the first Awake runs below, so a hook finds all
        // of its components in the registry.
        for (auto& c : o->_components) Engine::Current().Register(c.get());
        for (auto& ch : o->_children) stack.push_back(ch.get());
    }
    if (activeInHierarchy()) PropagateActivation(true);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::unique_ptr<GameObject>>& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // The pointer is moved out before the erase, which would otherwise delete the object.
            // _scene stays as it was, so a caller that moves the object to another scene has to
            // set it.
            std::unique_ptr<GameObject> self = std::move(*it);
            list.erase(it);
            _parent = nullptr;
            RefreshActive();
            return self;
        }
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return;
    int cur = SiblingIndex();
    std::unique_ptr<GameObject> self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    // The index counts positions after the removal. In [A, B, C], moving A to 2 leaves [B, C] and
    // gives [B, C, A]; 99 is clamped to the same place and -1 to the front.
    int at = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + at, std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Cannot parent " + name + " under its own child");
        return;
    }
    // The world values and the old activation have to be read before detaching, while the old
    // parent chain is still in place.
    Vec3 world = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();
    Scene* scene = _scene;
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
        RefreshActive();
    } else if (scene) {
        scene->_roots.push_back(std::move(self));
    } else {
        Log::Error("Cannot unparent a template object: " + name);
        return;
    }
    if (worldPositionStays) {
        float parentRot = _parent ? _parent->rotation() : 0;
        Vec3 ps = _parent ? _parent->lossyScale() : Vec3{1, 1, 1};
        // Undoes the sum in rotation() and the product in lossyScale(): world 90 under a parent at
        // 30 gives local 60, and world scale 2 under a parent scale of 4 gives 0.5. An axis where
        // the parent's scale is 0 cannot be divided and gets 1.
        transform.localRotation = worldRot - parentRot;
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : 1,
                                ps.y != 0 ? worldScale.y / ps.y : 1,
                                ps.z != 0 ? worldScale.z / ps.z : 1};
        SetPosition(world);
    }
    bool now = activeInHierarchy();
    // A move between two active parents changes nothing here, so it calls neither OnDisable nor
    // OnEnable.
    if (_scene && !_destroyed && was != now) PropagateActivation(now);
}

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& ch : _children) {
        if (ch->name == head && !ch->_destroyed) {
            if (slash == std::string::npos) return ch.get();
            // The search goes on when this branch fails: for "a/b" with two children named a, the
            // second is tried if the first has no b.
            if (GameObject* r = ch->Find(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindDeep(const std::string& n) const {
    for (auto& ch : _children) {
        if (ch->_destroyed) continue;
        if (ch->name == n) return ch.get();
        // Goes depth first, so a match deep under the first child wins over a second child that
        // has the name itself.
        if (GameObject* r = ch->FindDeep(n)) return r;
    }
    return nullptr;
}

// Looks at any depth but does not count the object itself, which is why SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

// World transform: scale, then rotate, then translate, up the parent chain.
Vec3 GameObject::TransformPoint(Vec3 p) const {
    for (const GameObject* o = this; o; o = o->_parent) {
        const Transform& t = o->transform;
        if (t.localRotation == 0 && t.localScale == Vec3{1, 1, 1}) {  // most objects
            p += t.localPosition;
            continue;
        }
        // With position (10, 0), rotation 90 and scale 2, the point (1, 0) is scaled to (2, 0),
        // turned to (0, 2) and moved to (10, 2).
        float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
        float r = t.localRotation * kDeg2Rad;
        float c = std::cos(r), s = std::sin(r);
        p = {x * c - y * s + t.localPosition.x, x * s + y * c + t.localPosition.y,
             p.z * t.localScale.z + t.localPosition.z};
    }
    return p;
}

// Undoes TransformPoint from the root down, with the steps reversed: (10, 2) in the example there
// becomes (0, 2), then (2, 0), then (1, 0). An axis with scale 0 cannot be inverted and gives 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->_parent) chain.push_back(o);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform;
        float x = p.x - t.localPosition.x, y = p.y - t.localPosition.y;
        float r = -t.localRotation * kDeg2Rad;
        float c = std::cos(r), s = std::sin(r);
        float rx = x * c - y * s, ry = x * s + y * c;
        p = {t.localScale.x != 0 ? rx / t.localScale.x : 0,
             t.localScale.y != 0 ? ry / t.localScale.y : 0,
             t.localScale.z != 0 ? (p.z - t.localPosition.z) / t.localScale.z : 0};
    }
    return p;
}

Vec3 GameObject::position() const {
    // localPosition is given in the parent's space, so the walk starts at the parent; the object's
    // own rotation and scale do not move it.
    return _parent ? _parent->TransformPoint(transform.localPosition) : transform.localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    transform.localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

// Adds the angles in degrees without wrapping, so 350 under 20 gives 370.
float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->_parent) r += o->transform.localRotation;
    return r;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const GameObject* o = this; o; o = o->_parent) {
        s.x *= o->transform.localScale.x;
        s.y *= o->transform.localScale.y;
        s.z *= o->transform.localScale.z;
    }
    return s;
}

// Marks the subtree at once, though it is freed later. Find and FindDeep skip it from now on, and
// a further Destroy on any of its objects does nothing.
void GameObject::MarkDestroyed() {
    _destroyed = true;
    for (auto& ch : _children) ch->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    if (!object->_scene) {
        Log::Error("Destroy of a template object is not allowed: " + object->name);
        return;
    }
    object->MarkDestroyed();
    Engine::Current().QueueDestroy(object);
}

void GameObject::DestroyComponent(Component* component) {
    if (!component || component->_destroyed) return;
    component->_destroyed = true;
    // Without a scene the component is only marked and stays in its list; CloneTree then leaves it
    // out of copies.
    if (component->_gameObject && component->_gameObject->_scene)
        Engine::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->_scene) return;
    if (object->_parent) {
        Log::Warning("DontDestroyOnLoad works on root objects only: " + object->name);
        return;
    }
    Engine& e = Engine::Current();
    Scene* kept = e._kept;
    if (object->_scene == kept) return;
    // Only the owner and the scene pointer change. The components stay registered and no hooks
    // run, and DoLoadScene leaves the kept scene alone.
    std::unique_ptr<GameObject> self = object->DetachFromParent();
    object->SetSceneRecursive(kept);
    kept->_roots.push_back(std::move(self));
}

std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    std::unique_ptr<GameObject> copy(new GameObject(name));
    copy->transform = transform;
    copy->_activeSelf = _activeSelf;
    // The map links each original to its copy, for objects here and for components below, so that
    // references can be redirected once the whole tree exists.
    map.Add(this, copy.get());
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->_gameObject = copy.get();
        map.Add(c.get(), cc.get());
        copy->_components.push_back(std::move(cc));
    }
    for (auto& ch : _children) {
        if (ch->_destroyed) continue;
        std::unique_ptr<GameObject> cc = ch->CloneTree(map);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

// Pairs originals and copies by position, so it has to skip the same destroyed entries as
// CloneTree. From [A, destroyed B, C] the copy holds two components, and C pairs with index 1.
void GameObject::CollectClones(std::vector<std::pair<const Component*, Component*>>& out,
                               const GameObject& original) {
    size_t k = 0;
    for (auto& c : original._components) {
        if (c->_destroyed) continue;
        out.emplace_back(c.get(), _components[k++].get());
    }
    size_t j = 0;
    for (auto& ch : original._children) {
        if (ch->_destroyed) continue;
        _children[j++]->CollectClones(out, *ch);
    }
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = original.CloneTree(map);
    std::vector<std::pair<const Component*, Component*>> pairs;
    copy->CollectClones(pairs, original);
    // Waits until the whole tree is cloned, since a component may refer to an object cloned after
    // it, and comes before the copy enters a scene, so Awake runs after the remapping.
    for (auto& [from, to] : pairs) to->RemapReferences(map);
    GameObject* raw = copy.get();
    // CloneTree copies _activeSelf without refreshing the cached activation, which EnterScene
    // reads.
    raw->RefreshActive();
    if (parent) {
        parent->AddChild(std::move(copy));
    } else {
        Scene* s = Engine::Current().EnsureActiveScene();
        // The new root goes to the active scene, whichever scene the original is in, and is stored
        // before EnterScene runs its hooks.
        s->_roots.push_back(std::move(copy));
        raw->EnterScene(s);
    }
    return raw;
}

}  // namespace engine
