/*
 * Drives the game frame by frame: it owns the scenes with their object trees, keeps flat lists of
 * raw component pointers, and resumes coroutines hosted by components. Step walks the phases in a
 * fixed order, and the hooks it calls may add, destroy or stop things while a list is being
 * walked. For that reason leaving a list only clears a slot, destroyed objects wait in queues, and
 * a scene load asked for inside a frame waits as an index until the late phases free, compact and
 * load. Boot has to come before the first frame, and Step calls it if nobody has.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(IPlatform* platform) : _platform(platform) {
    if (g_current) throw std::logic_error("Only one engine may run at a time");
    g_current = this;
    // The kept scene is made first and so sits at _scenes[0], which the destructor's reverse walk
    // reaches last. Its index -2 tells it apart from the -1 of the fallback scene in
    // EnsureActiveScene.
    auto kept = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    _kept = kept.get();
    _scenes.push_back(std::move(kept));
}

Engine::~Engine() {
    _shuttingDown = true;
    // Every object goes, with its OnDisable and OnDestroy, the kept ones last.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
        Scene* s = it->get();
        // DestroyObjectNow takes the object out of _roots, which is what ends this loop. Reading
        // the last root anew each time keeps the loop valid when a hook changes _roots.
        while (!s->_roots.empty()) {
            GameObject* o = s->_roots.back().get();
            // Marking the whole tree first makes Destroy do nothing when a hook calls it on an
            // object in this tree, so no pointer to it is queued just before it is freed.
            o->MarkDestroyed();
            DestroyObjectNow(o);
        }
    }
    _scenes.clear();
    for (auto& r : _routines)
        if (r->handle) r->handle.destroy();
    _routines.clear();
    _active = nullptr;
    g_current = nullptr;
    // g_current is already null here, so a handler that calls Current() gets the exception;
    // CurrentOrNull() is the one to use.
    onShutdown().Raise();
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

Event<>& Engine::onShutdown() {
    // A function-local static outlives each engine, so subscriptions carry over to the next one.
    static Event<> e;
    return e;
}

// ---- scenes ---------------------------------------------------------------------------

void Engine::RegisterScene(int index, const std::string& name, SceneBuilder builder) {
    _sceneBuilders[index] = {name, std::move(builder)};
}

void Engine::AddBeforeFirstSceneHook(std::function<void()> hook) {
    _beforeFirstScene.push_back(std::move(hook));
}

void Engine::Boot(int firstSceneIndex) {
    if (_booted) return;
    _booted = true;
    // A hook that calls LoadScene gets its scene at once, because _inFrame is still false. That
    // sets _active, and the default scene is then left out.
    for (auto& h : _beforeFirstScene) h();
    if (!_active && _pendingScene < 0) DoLoadScene(firstSceneIndex);
    if (_pendingScene >= 0 && !_inFrame) {
        int i = _pendingScene;
        _pendingScene = -1;
        DoLoadScene(i);
    }
}

void Engine::LoadScene(int index) {
    if (!_sceneBuilders.count(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return;
    }
    if (_inFrame) {
        // A second request in the same frame overwrites the first, so the last one wins. Loading
        // right here would free objects whose hooks are still on the stack.
        _pendingScene = index;
    } else {
        DoLoadScene(index);
    }
}

// Gives parentless objects a home when no scene has been loaded. activeSceneIndex() returns -1
// both for this scene and for no scene at all.
Scene* Engine::EnsureActiveScene() {
    if (!_active) {
        auto s = std::make_unique<Scene>(-1, "Untitled");
        _active = s.get();
        _scenes.push_back(std::move(s));
    }
    return _active;
}

void Engine::DoLoadScene(int index) {
    auto it = _sceneBuilders.find(index);
    if (it == _sceneBuilders.end()) return;
    // Unload every scene but the kept objects' one.
    for (size_t i = _scenes.size(); i-- > 0;) {
        Scene* s = _scenes[i].get();
        if (s == _kept) continue;
        while (!s->_roots.empty()) {
            GameObject* o = s->_roots.back().get();
            o->MarkDestroyed();
            DestroyObjectNow(o);
        }
        _scenes.erase(_scenes.begin() + static_cast<long>(i));
    }
    auto scene = std::make_unique<Scene>(index, it->second.first);
    // _active is set before the builder runs, since GameObject::Create without a parent puts its
    // objects into the active scene.
    _active = scene.get();
    _scenes.push_back(std::move(scene));
    it->second.second(*_active);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    // The active scene goes first, so Find and FindObjectOfType prefer its objects to the kept
    // ones.
    if (_active) out.push_back(_active);
    for (auto& s : _scenes)
        if (s.get() != _active) out.push_back(s.get());
    return out;
}

GameObject* Engine::Find(const std::string& path) const {
    for (Scene* s : loadedScenes())
        if (GameObject* g = s->Find(path)) return g;
    return nullptr;
}

// ---- registry and destruction ------------------------------------------------------------

void Engine::Register(Component* c) {
    // SIZE_MAX marks a component that is not in the registry, so a second Register call adds
    // nothing.
    if (c->_registryIndex != SIZE_MAX) return;
    c->_registryIndex = _components.size();
    _components.push_back(c);
    for (int l = kStartList; l <= kLateList; ++l) {
        if (l == kStartList && c->_started) continue;
        if ((l == kUpdateList && c->_noUpdate) || (l == kLateList && c->_noLateUpdate)) continue;
        c->_phaseSlot[l] = _phaseLists[l].size();
        _phaseLists[l].push_back(c);
    }
}

// Clears the slot instead of erasing it, because Step walks these lists by index while hooks run.
// An erase would shift the next component into a place already passed, and it would miss its call
// in that frame.
void Engine::LeavePhaseList(Component* c, int list) {
    size_t& slot = c->_phaseSlot[list];
    if (slot == SIZE_MAX) return;
    std::vector<Component*>& v = _phaseLists[list];
    if (slot < v.size() && v[slot] == c) v[slot] = nullptr;
    slot = SIZE_MAX;
    _phaseListsDirty = true;
}

void Engine::Unregister(Component* c) {
    if (c->_registryIndex == SIZE_MAX) return;
    if (c->_registryIndex < _components.size() && _components[c->_registryIndex] == c)
        _components[c->_registryIndex] = nullptr;
    c->_registryIndex = SIZE_MAX;
    _registryDirty = true;
    for (int l = kStartList; l <= kLateList; ++l) LeavePhaseList(c, l);
}

// Moves the live pointers down over the cleared slots, keeps their order and writes the new index
// back into each component. [A, null, C] becomes [A, C] and C's index changes from 2 to 1. It must
// not run while a loop holds an index into the list.
void Engine::CompactRegistry() {
    if (!_registryDirty) return;
    size_t w = 0;
    for (size_t r = 0; r < _components.size(); ++r) {
        Component* c = _components[r];
        if (!c) continue;
        c->_registryIndex = w;
        _components[w++] = c;
    }
    _components.resize(w);
    _registryDirty = false;
}

void Engine::CompactPhaseLists() {
    if (!_phaseListsDirty) return;
    for (int l = kStartList; l <= kLateList; ++l) {
        std::vector<Component*>& v = _phaseLists[l];
        size_t w = 0;
        for (Component* c : v) {
            if (!c) continue;
            c->_phaseSlot[l] = w;
            v[w++] = c;
        }
        v.resize(w);
    }
    _phaseListsDirty = false;
}

void Engine::QueueDestroy(GameObject* o) { _destroyObjects.push_back(o); }
void Engine::QueueDestroy(Component* c) { _destroyComponents.push_back(c); }

// Frees one tree in three steps: OnDisable for components that had their OnEnable, OnDestroy for
// those that had Awake, then the memory. With two separate passes, the OnDisable hooks can still
// use other components of the tree before OnDestroy runs on them. A parent comes before its
// children in both passes. The caller has to mark the tree destroyed beforehand.
void Engine::DestroyObjectNow(GameObject* o) {
    // Hooks first, for the whole subtree, then free it.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto& ch : g->_children) stack.push_back(ch.get());
    }
    for (GameObject* g : order) {
        std::vector<Component*> comps;
        for (auto& c : g->_components) comps.push_back(c.get());
        for (Component* c : comps) {
            StopRoutinesOf(c);
            if (c->_enabledNotified) {
                c->_enabledNotified = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : order) {
        std::vector<Component*> comps;
        for (auto& c : g->_components) comps.push_back(c.get());
        for (Component* c : comps) {
            StopRoutinesOf(c);
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                c->OnDestroy();
            }
            c->_destroyed = true;
            Unregister(c);
        }
    }
    // `owned` keeps the tree alive until the function returns, because the filter below still
    // reads c->_gameObject and the parent links. Only the link above o is cut, so IsChildOf(o)
    // still holds for what lies under it.
    std::unique_ptr<GameObject> owned = o->DetachFromParent();
    // Components queued for destruction inside this tree are freed with it.
    _destroyComponents.erase(
        std::remove_if(_destroyComponents.begin(), _destroyComponents.end(),
                       [&](Component* c) {
                           GameObject* g = c->_gameObject;
                           return g == o || (g && g->IsChildOf(o));
                       }),
        _destroyComponents.end());
}

// Works in rounds, since OnDisable and OnDestroy can queue more; swapping a queue out first leaves
// the member free to take the new entries. Objects go before components, so that DestroyObjectNow
// can drop the components freed with them and none is freed twice.
void Engine::RunDestroyQueue() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(_destroyObjects);
        // Drop the ones whose ancestor goes too: they go with it.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            bool covered = false;
            // With P and its child C both queued, C is covered by P and only P stays. Otherwise
            // freeing P would leave a dangling pointer to C in the list.
            for (GameObject* other : objs)
                if (other != o && o->IsChildOf(other)) { covered = true; break; }
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (GameObject* o : tops) DestroyObjectNow(o);

        std::vector<Component*> comps;
        comps.swap(_destroyComponents);
        for (Component* c : comps) {
            GameObject* g = c->_gameObject;
            StopRoutinesOf(c);
            if (c->_enabledNotified) {
                c->_enabledNotified = false;
                c->OnDisable();
            }
            // DestroyComponent has already set _destroyed, so _awoken alone decides here: a
            // component that never had Awake gets no OnDestroy.
            if (c->_awoken) c->OnDestroy();
            // Has to come before the erase below, which frees c while the engine's lists would
            // still point to it.
            Unregister(c);
            auto& list = g->_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
        }
    }
}

// ---- systems ---------------------------------------------------------------------------

void Engine::AddSystem(Phase phase, const void* key, std::function<void()> fn) {
    _systems.push_back({phase, key, std::move(fn)});
}

void Engine::RemoveSystems(const void* key) {
    // Only empties the function, so the indices of a RunSystems in progress stay right; RunSystems
    // erases the entries when it ends.
    for (auto& s : _systems)
        if (s.key == key) s.fn = nullptr;
}

void Engine::RunSystems(Phase p) {
    // The size is read again each round, so a system added to the running phase still runs in this
    // pass.
    for (size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i].phase == p && _systems[i].fn) {
            auto fn = _systems[i].fn;  // the system may remove itself
            fn();
        }
    _systems.erase(std::remove_if(_systems.begin(), _systems.end(),
                                  [](const System& s) { return !s.fn; }),
                   _systems.end());
}

// ---- the frame ---------------------------------------------------------------------------

void Engine::DeliverFocus(bool focused) {
    // The count is fixed first, so a component registered by a handler does not get this event.
    size_t n = _components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    }
}

void Engine::Step(double realSeconds, bool render) {
    if (!_booted) Boot(0);
    _inFrame = true;

    // 1. time
    _time.frameCount++;
    float real = static_cast<float>(realSeconds < 0 ? 0 : realSeconds);
    _time.unscaledDeltaTime = real;
    // With maximumDeltaTime 0.1 and timeScale 2, a real frame of 0.5 s gives a deltaTime of 0.2,
    // while unscaledDeltaTime stays 0.5.
    _time.deltaTime = std::min(real, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += real;

    // 2. input
    _phase = Phase::Input;
    _events.clear();
    if (_platform) _platform->PollEvents(_events);
    // Injected events come after the platform's. The list is emptied before any handler runs, so
    // an event injected by a handler waits for the next frame.
    _events.insert(_events.end(), _injected.begin(), _injected.end());
    _injected.clear();
    for (const InputEvent& e : _events) {
        if (e.type == InputEvent::Type::Quit) _quit = true;
        if (e.type == InputEvent::Type::FocusGained) DeliverFocus(true);
        if (e.type == InputEvent::Type::FocusLost) DeliverFocus(false);
    }
    RunSystems(Phase::Input);

    // 3. start (components added by a Start get theirs in the same pass)
    _phase = Phase::Start;
    {
        std::vector<Component*>& starting = _phaseLists[kStartList];
        // Reading the size each round is what reaches components added by a Start. Inactive or
        // disabled ones keep their slot and are looked at again in the next frame.
        for (size_t i = 0; i < starting.size(); ++i) {
            Component* c = starting[i];
            if (c && !c->_started && c->_awoken && c->isActiveAndEnabled()) {
                c->_started = true;
                LeavePhaseList(c, kStartList);
                c->Start();
            }
        }
    }
    RunSystems(Phase::Start);

    // 4. update
    _phase = Phase::Update;
    {
        std::vector<Component*>& updating = _phaseLists[kUpdateList];
        // A component added by an Update has not had its Start, so leaving it out of the count
        // loses nothing; it is updated from the next frame on.
        const size_t n = updating.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = updating[i];
            if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
            c->Update();
            // The flag is read after the call, so a component whose Update sets it is called once
            // and then dropped. c is still valid, because components are not freed before phase 8.
            if (c->_noUpdate) LeavePhaseList(c, kUpdateList);
        }
    }
    RunSystems(Phase::Update);

    // 5. routines
    _phase = Phase::Routines;
    RunRoutines();
    RunSystems(Phase::Routines);

    // 6. late update
    _phase = Phase::LateUpdate;
    {
        std::vector<Component*>& late = _phaseLists[kLateList];
        const size_t n = late.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = late[i];
            if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
            c->LateUpdate();
            if (c->_noLateUpdate) LeavePhaseList(c, kLateList);
        }
    }
    RunSystems(Phase::LateUpdate);

    // 7. triggers
    _phase = Phase::Triggers;
    RunSystems(Phase::Triggers);

    // 8. destruction
    _phase = Phase::Destroy;
    RunSystems(Phase::Destroy);
    RunDestroyQueue();
    CompactRegistry();
    CompactPhaseLists();

    // 9. scene load
    _phase = Phase::SceneLoad;
    if (_pendingScene >= 0) {
        int i = _pendingScene;
        // Cleared before loading: a builder that calls LoadScene sets it again, and that scene
        // then replaces this one in the next frame.
        _pendingScene = -1;
        DoLoadScene(i);
        // Unloading has cleared slots again since the compaction in phase 8.
        CompactRegistry();
        CompactPhaseLists();
    }
    RunSystems(Phase::SceneLoad);

    // 10. render
    _phase = Phase::Render;
    if (render) RunSystems(Phase::Render);
    _inFrame = false;
}

// ---- routines ----------------------------------------------------------------------------

Engine::RoutineState* Engine::FindRoutine(uint64_t id) const {
    // Ids count up and are not reused, so a handle to a routine that is gone finds nothing instead
    // of a newer one.
    for (auto& r : _routines)
        if (r->id == id) return r.get();
    return nullptr;
}

// Takes the coroutine over and runs it at once up to its first wait, so a routine without waits
// has ended before the handle is returned. The host's object must be in a scene and active, but
// the host component itself may be disabled.
RoutineHandle Engine::StartRoutine(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!host || !host->gameObject() || !host->gameObject()->inScene() ||
        host->gameObject()->destroyed() || !host->gameObject()->activeInHierarchy()) {
        Log::Error("Routine could not start: its host " + (host ? host->name() : std::string("(none)")) +
                   " is not active");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = _nextRoutineId++;
    state->handle = routine.Release();
    state->host = host;
    RoutineState* raw = state.get();
    // The id is copied because CleanupRoutines may free the state. `raw` survives growth of
    // _routines, since the vector holds pointers.
    uint64_t id = raw->id;
    _routines.push_back(std::move(state));
    ResumeRoutine(*raw);
    CleanupRoutines();
    return {id};
}

// Called from the parent's co_await, while the parent is still _runningRoutine; that is how the
// child gets the parent's host.
uint64_t Engine::StartChild(Routine child) {
    Component* host = _runningRoutine ? _runningRoutine->host : nullptr;
    return StartRoutine(host, std::move(child)).id;
}

// Saves the outer routine, because starting a child resumes it from inside its parent. An
// exception is logged and goes no further, so a parent waiting for this routine carries on as if
// it had ended normally.
void Engine::ResumeRoutine(RoutineState& r) {
    RoutineState* prev = _runningRoutine;
    _runningRoutine = &r;
    r.running = true;
    r.handle.resume();
    r.running = false;
    _runningRoutine = prev;
    if (r.handle.done()) {
        if (auto err = r.handle.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("Routine failed");
            }
        }
        r.stopped = true;
    }
}

void Engine::CleanupRoutines() {
    if (_runningRoutine) return;  // never free a frame that is still on the stack
    for (auto it = _routines.begin(); it != _routines.end();) {
        if ((*it)->stopped && !(*it)->running) {
            // The state holds a bare coroutine handle, so erasing the entry would not free the
            // frame.
            if ((*it)->handle) (*it)->handle.destroy();
            it = _routines.erase(it);
        } else {
            ++it;
        }
    }
}

bool Engine::WaitOver(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        // A wait begun in frame 10 stores 10, so a routine started in that frame's Update is
        // passed over by the same frame's routines phase and resumes in frame 11.
        case RoutineWait::Kind::NextFrame: return _time.frameCount > w.afterFrame;
        // This is scaled time: a wait of 0.5 begun at 2.0 ends in the first frame at 2.5 or later,
        // and makes no progress while timeScale is 0.
        case RoutineWait::Kind::Seconds: return _time.time >= w.untilTime;
        case RoutineWait::Kind::Until:
            return _time.frameCount > w.afterFrame && (!w.predicate || w.predicate());
        // A parent is looked at before its child. With parent 1 and child 2, a child that ends in
        // this pass lets the parent go on in the next frame.
        case RoutineWait::Kind::Child: return !IsRunning({w.child});
    }
    return true;
}

void Engine::RunRoutines() {
    // A copy of the ids is used because resumed routines can start others. Those are not in the
    // copy and are first looked at in the next frame.
    std::vector<uint64_t> ids;
    ids.reserve(_routines.size());
    for (auto& r : _routines) ids.push_back(r->id);
    for (uint64_t id : ids) {
        RoutineState* r = FindRoutine(id);
        if (!r || r->stopped) continue;
        // Disabling the component alone does not stop its routines; its object has to be inactive
        // or destroyed.
        if (!r->host->isActiveAndEnabled() && (!r->host->gameObject() ||
                                                !r->host->gameObject()->activeInHierarchy() ||
                                                r->host->gameObject()->destroyed())) {
            r->stopped = true;
            continue;
        }
        if (WaitOver(r->handle.promise().wait)) ResumeRoutine(*r);
    }
    CleanupRoutines();
}

void Engine::StopRoutine(RoutineHandle handle) {
    // A routine that stops itself still runs on to its next wait and is not resumed after it. A
    // child it waits for is a routine of its own and keeps running.
    if (RoutineState* r = FindRoutine(handle.id)) r->stopped = true;
    CleanupRoutines();
}

// Has to be called before a component is freed, since RunRoutines reads the raw host pointer of
// routines that are not stopped.
void Engine::StopRoutinesOf(const Component* host) {
    bool any = false;
    for (auto& r : _routines)
        if (r->host == host && !r->stopped) { r->stopped = true; any = true; }
    if (any) CleanupRoutines();
}

bool Engine::IsRunning(RoutineHandle handle) const {
    RoutineState* r = FindRoutine(handle.id);
    return r && !r->stopped;
}

// ---- awaitables --------------------------------------------------------------------------

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.afterFrame = Engine::Current().time().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = {};
    wait.kind = RoutineWait::Kind::Seconds;
    wait.untilTime = Engine::Current().time().time + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.afterFrame = Engine::Current().time().frameCount;
    wait.predicate = std::move(u.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    wait = {};
    wait.kind = RoutineWait::Kind::Child;
    // The child runs up to its first wait right here. The parent is suspended even if the child
    // has already ended, and goes on when RunRoutines next finds the wait over.
    wait.child = Engine::Current().StartChild(std::move(child));
    return {};
}

}  // namespace engine
