#pragma once
// The engine: owns the scenes, runs the frame, hosts routines and frame systems.
//
// One frame (Engine::Step), in this order:
//   1. time        frame time = min(real time, maximumDeltaTime) × timeScale
//   2. input       the platform's events go to the input systems (pointer handlers,
//                  camera gestures) and focus changes to OnApplicationFocus
//   3. start       Start of components that have not started yet
//   4. update      Update of every active, enabled component
//   5. routines    routines whose wait (next frame, seconds, condition) is over resume
//   6. late        LateUpdate of every active, enabled component
//   7. triggers    trigger overlaps raise OnTriggerEnter2D / OnTriggerExit2D
//   8. destroy     objects and components destroyed in this frame go (OnDisable,
//                  OnDestroy, then freed)
//   9. scene load  a scene load asked for in this frame replaces the loaded scenes
//  10. render      the render systems draw the frame (only when asked to)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/platform.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

enum class Phase { Input, Start, Update, Routines, LateUpdate, Triggers, Destroy, SceneLoad, Render };

class Engine {
public:
    // The engine becomes Engine::Current() until it is destroyed. The platform is
    // optional (pure logic tests run without one).
    explicit Engine(IPlatform* platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();
    // Raised when an engine shuts down, after its scenes are gone: single-instance
    // caches clear themselves here so the next engine starts clean.
    static Event<>& onShutdown();

    IPlatform* platform() const { return _platform; }
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }

    // Scenes
    void RegisterScene(int index, const std::string& name, SceneBuilder builder);
    // Runs once before the first scene: the hooks may load a scene; when none did, the
    // engine loads `firstSceneIndex`.
    void AddBeforeFirstSceneHook(std::function<void()> hook);
    void Boot(int firstSceneIndex);
    // Replaces the loaded scenes by scene `index` at the end of this frame (at once when
    // called before the first frame or outside a frame).
    void LoadScene(int index);
    Scene* activeScene() const { return _active; }
    int activeSceneIndex() const { return _active ? _active->index() : -1; }
    // Every loaded scene, the kept objects' scene included.
    std::vector<Scene*> loadedScenes() const;
    // The first object with this name among the roots of the loaded scenes (path "a/b").
    GameObject* Find(const std::string& path) const;
    // The first component of a type in the loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes())
            for (size_t i = 0; i < s->RootCount(); ++i)
                if (auto* t = s->GetRoot(i)->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            for (size_t i = 0; i < s->RootCount(); ++i) {
                auto part = s->GetRoot(i)->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        return out;
    }

    // One frame of `realSeconds` real time. With render false the render phase is
    // skipped (headless runs draw only when a picture is wanted).
    void Step(double realSeconds, bool render = true);
    Phase phase() const { return _phase; }
    bool inFrame() const { return _inFrame; }
    // The events the platform delivered for this frame (input systems read them).
    const std::vector<InputEvent>& frameEvents() const { return _events; }
    // Feeds events without a platform (tests); they are handled in the next frame.
    void InjectEvent(const InputEvent& e) { _injected.push_back(e); }
    bool quitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // Frame systems: engine-wide work hooked into a phase (input routing, physics,
    // tweens, rendering). Run in the order added, keyed for removal.
    void AddSystem(Phase phase, const void* key, std::function<void()> fn);
    void RemoveSystems(const void* key);

    // Routines (see routine.h); hosted by a component.
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const { return _routines.size(); }

    // The component registry (creation order); used by the frame and by systems.
    const std::vector<Component*>& components() const { return _components; }

private:
    friend class GameObject;
    friend class Component;
    friend struct Routine::promise_type;

    struct RoutineState {
        uint64_t id;
        Routine::Handle handle;
        Component* host;
        bool stopped = false;
        bool running = false;
    };

    void Register(Component* c);
    void Unregister(Component* c);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    void RunDestroyQueue();
    void DestroyObjectNow(GameObject* o);
    void DoLoadScene(int index);
    void DeliverFocus(bool focused);
    void ResumeRoutine(RoutineState& r);
    void CleanupRoutines();
    RoutineState* FindRoutine(uint64_t id) const;
    void RunRoutines();
    void RunSystems(Phase p);
    bool WaitOver(const RoutineWait& w) const;
    uint64_t StartChild(Routine child);
    void CompactRegistry();
    void CompactPhaseLists();
    Scene* EnsureActiveScene();

    IPlatform* _platform;
    TimeState _time;
    Phase _phase = Phase::Input;
    bool _inFrame = false;
    bool _booted = false;
    bool _quit = false;
    bool _shuttingDown = false;

    std::map<int, std::pair<std::string, SceneBuilder>> _sceneBuilders;
    std::vector<std::function<void()>> _beforeFirstScene;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded; [0] keeps DontDestroyOnLoad
    Scene* _active = nullptr;
    int _pendingScene = -1;

    std::vector<Component*> _components;
    bool _registryDirty = false;
    // The frame's own lists, each in creation order like the registry: components yet to
    // start, and those whose Update / LateUpdate is their own. A slot of a component that
    // leaves is cleared at once and the lists close up at the end of the frame.
    enum PhaseList { kStartList, kUpdateList, kLateList };
    std::vector<Component*> _phaseLists[3];
    bool _phaseListsDirty = false;
    void LeavePhaseList(Component* c, int list);
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;

    std::vector<std::unique_ptr<RoutineState>> _routines;
    uint64_t _nextRoutineId = 1;
    RoutineState* _runningRoutine = nullptr;
    Scene* _kept = nullptr;  // holds the objects kept across loads

    struct System { Phase phase; const void* key; std::function<void()> fn; };
    std::vector<System> _systems;

    std::vector<InputEvent> _events;
    std::vector<InputEvent> _injected;
};

}  // namespace engine
