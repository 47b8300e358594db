// The frame order, frame time and scene loading.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes the phase a routine resumes in, to place routines in the frame.
Routine Ticker(Journal* j) {
    while (true) {
        co_await NextFrame{};
        j->Add("routine");
    }
}

class RoutineHost : public ComponentT<RoutineHost> {
public:
    explicit RoutineHost(Journal* j) : _j(j) {}
    void Start() override { StartRoutine(Ticker(_j)); }

private:
    Journal* _j;
};

}  // namespace

TEST(EngineLoop, OneFrameRunsThePhasesInOrder) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&j, "r");
    o->AddComponent<RoutineHost>(&j);
    e.AddSystem(Phase::Input, &j, [&] { j.Add("input"); });
    e.AddSystem(Phase::Triggers, &j, [&] { j.Add("triggers"); });
    e.AddSystem(Phase::Render, &j, [&] { j.Add("render"); });
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    j.lines.clear();

    e.Step(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"input", "r.Start", "r.Update", "r.LateUpdate",
                                                 "triggers", "render"}));
    j.lines.clear();
    e.Step(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"input", "r.Update", "routine", "r.LateUpdate",
                                                 "triggers", "render"}));
    j.lines.clear();
    e.Step(kFrame, /*render=*/false);
    EXPECT_FALSE(j.Has("render"));
}

TEST(EngineLoop, FrameTimeIsCappedThenScaled) {
    Engine e;
    e.time().maximumDeltaTime = 0.01666f;
    e.Step(0.5);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.01666f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.5f);
    e.time().timeScale = 2;
    e.Step(0.01);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.02f);
    EXPECT_NEAR(e.time().time, 0.01666 + 0.02, 1e-6);
    EXPECT_EQ(e.time().frameCount, 2u);
}

TEST(EngineLoop, ComponentsAddedDuringUpdateStartNextFrame) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    struct Spawner : ComponentT<Spawner> {
        Journal* j;
        bool done = false;
        explicit Spawner(Journal* jj) : j(jj) {}
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>(j, "late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>(&j);
    e.Step(kFrame);
    EXPECT_TRUE(j.Has("late.Awake"));
    EXPECT_FALSE(j.Has("late.Start"));
    EXPECT_FALSE(j.Has("late.Update"));
    e.Step(kFrame);
    EXPECT_LT(j.IndexOf("late.Start"), j.IndexOf("late.Update"));
}

TEST(EngineLoop, FocusReachesActiveComponentsOnly) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>(&j, "b");
    b->SetActive(false);
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    e.InjectEvent(lost);
    e.Step(kFrame);
    EXPECT_TRUE(j.Has("a.Unfocus"));
    EXPECT_FALSE(j.Has("b.Unfocus"));
}

TEST(EngineScenes, BeforeFirstSceneHookDecidesTheFirstScene) {
    Engine e;
    std::vector<int> built;
    e.RegisterScene(0, "Loader", [&](Scene&) { built.push_back(0); });
    e.RegisterScene(1, "Game", [&](Scene&) { built.push_back(1); });
    e.AddBeforeFirstSceneHook([&] { e.LoadScene(0); });
    e.Boot(1);  // the platform would open the game scene...
    EXPECT_EQ(built, std::vector<int>{0});  // ...but the loader comes first
    EXPECT_EQ(e.activeSceneIndex(), 0);
}

TEST(EngineScenes, LoadReplacesTheSceneAtFrameEndAndKeepsSurvivors) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    e.RegisterScene(0, "Loader", [&](Scene&) {
        GameObject* keep = GameObject::Create("Keeper");
        keep->AddComponent<Recorder>(&j, "keep");
        GameObject::DontDestroyOnLoad(keep);
        GameObject::Create("Gone")->AddComponent<Recorder>(&j, "gone");
    });
    e.RegisterScene(1, "Game", [&](Scene&) { GameObject::Create("Map"); });
    e.Boot(0);
    e.Step(kFrame);
    j.lines.clear();

    struct Loader : ComponentT<Loader> {
        void Update() override { Engine::Current().LoadScene(1); }
    };
    e.Find("Gone")->AddComponent<Loader>();
    e.Step(kFrame);
    EXPECT_EQ(e.activeSceneIndex(), 1);
    EXPECT_TRUE(j.Has("gone.OnDestroy"));
    EXPECT_FALSE(j.Has("keep.OnDestroy"));
    // The loaded scene's update ran for the old object before the switch.
    EXPECT_LT(j.IndexOf("gone.Update"), j.IndexOf("gone.OnDestroy"));
    EXPECT_NE(e.Find("Keeper"), nullptr);
    EXPECT_NE(e.Find("Map"), nullptr);
    EXPECT_EQ(e.Find("Gone"), nullptr);
    j.lines.clear();
    e.Step(kFrame);
    EXPECT_TRUE(j.Has("keep.Update"));
}

TEST(EngineScenes, ShutdownDestroysEverythingAndRaisesTheEvent) {
    Journal j;
    int shutdowns = 0;
    int key = 0;
    Engine::onShutdown().Add(&key, [&] { ++shutdowns; });
    {
        Engine e;
        GameObject* k = GameObject::Create("k");
        k->AddComponent<Recorder>(&j, "k");
        GameObject::DontDestroyOnLoad(k);
        GameObject::Create("s")->AddComponent<Recorder>(&j, "s");
    }
    Engine::onShutdown().Remove(&key);
    EXPECT_TRUE(j.Has("k.OnDestroy"));
    EXPECT_TRUE(j.Has("s.OnDestroy"));
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

// The frame keeps its own lists of components to start and to update; whatever they
// skip, the hooks still come in creation order and reach only live, active components.
TEST(EngineLoop, UpdateOrderSurvivesSilentComponentsLateActivationAndDestruction) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    struct Silent : ComponentT<Silent> {};  // no hooks of its own
    struct StartSpawner : ComponentT<StartSpawner> {
        Journal* j;
        explicit StartSpawner(Journal* jj) : j(jj) {}
        void Start() override { gameObject()->AddComponent<Recorder>(j, "spawned"); }
    };
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Silent>();
    a->AddComponent<Recorder>(&j, "a");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>(&j, "hidden");
    hidden->SetActive(false);
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Silent>();
    doomed->AddComponent<Recorder>(&j, "doomed");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<StartSpawner>(&j);
    c->AddComponent<Recorder>(&j, "c");

    e.Step(kFrame);
    // A component added by a Start starts in the same pass.
    EXPECT_LT(j.IndexOf("c.Start"), j.IndexOf("spawned.Start"));
    EXPECT_LT(j.IndexOf("spawned.Start"), j.IndexOf("a.Update"));
    for (int frame = 0; frame < 3; ++frame) e.Step(kFrame);  // silent ones long dropped

    GameObject::Destroy(doomed);
    e.Step(kFrame);  // gone at the end of this frame
    hidden->SetActive(true);
    j.lines.clear();
    e.Step(kFrame);
    std::vector<std::string> updates;
    for (const std::string& l : j.lines)
        if (l.size() > 7 && l.compare(l.size() - 7, 7, ".Update") == 0) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "hidden.Update", "c.Update", "spawned.Update"}));
    EXPECT_TRUE(j.Has("hidden.Start"));
    EXPECT_FALSE(j.Has("doomed.Update"));
    EXPECT_EQ(j.IndexOf("hidden.Start"), 0);
}
