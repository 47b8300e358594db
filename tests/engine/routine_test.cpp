// Routines: waits, time scale and the frame-time cap, stopping.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public ComponentT<Host> {};

// The pointer is kept in the coroutine's frame across the wait, so the variable it points to must
// live until the routine has resumed or been stopped.
Routine WaitSeconds(float s, uint64_t* resumedAt) {
    co_await Seconds{s};
    *resumedAt = Time::frameCount();
}

// Counts before it waits, so after a start and k further frames the value is k + 1. It has no end
// of its own and runs until something stops it.
Routine CountFrames(int* n) {
    while (true) {
        ++*n;
        co_await NextFrame{};
    }
}

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// Zero doubles as "not resumed yet", and is also the result if the wait outlasts 10000 steps; that
// limit keeps a wait that never ends from hanging the test. The value is the engine's frame count,
// not a difference, so it equals the length of the wait only on an engine that has not stepped
// before.
uint64_t FramesUntilResumed(Engine& e, float seconds) {
    uint64_t at = 0;
    MakeHost()->StartRoutine(WaitSeconds(seconds, &at));
    for (int i = 0; i < 10000 && at == 0; ++i) e.Step(kFrame);
    return at;
}

}  // namespace

// The first count happens inside StartRoutine, before a step is taken; each step then adds one.
TEST(Routines, RunToTheFirstWaitWhenStarted) {
    Engine e;
    int n = 0;
    MakeHost()->StartRoutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    e.Step(kFrame);
    EXPECT_EQ(n, 2);
    e.Step(kFrame);
    EXPECT_EQ(n, 3);
}

struct SecondsCase {
    const char* name;
    float timeScale;
    float cap;
    // The time handed to Step, before the cap and the time scale are applied to it.
    double realFrame;
    float wait;
    uint64_t expectedFrame;
};

class RoutineSeconds : public ::testing::TestWithParam<SecondsCase> {};

// The expected frame is the first whose summed game time reaches the wait. In the capped case 60
// frames give 60 × 0.01666 = 0.9996 s, just short of one second, so the 61st is needed.
TEST_P(RoutineSeconds, ResumeOnTheFirstFrameThatReachesTheWait) {
    const SecondsCase& c = GetParam();
    Engine e;
    e.time().timeScale = c.timeScale;
    e.time().maximumDeltaTime = c.cap;
    uint64_t at = 0;
    MakeHost()->StartRoutine(WaitSeconds(c.wait, &at));
    for (int i = 0; i < 10000 && at == 0; ++i) e.Step(c.realFrame);
    EXPECT_EQ(at, c.expectedFrame) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineSeconds,
    ::testing::Values(
        // 60 frames of 1/60 s make one second.
        SecondsCase{"plain", 1.f, 0.3333f, kFrame, 1.f, 60},
        // Twice the time scale halves the frames.
        SecondsCase{"double speed", 2.f, 0.3333f, kFrame, 1.f, 30},
        // Slow frames of 0.1 s count only 0.01666 s each under the cap: 61 frames.
        SecondsCase{"capped slow frames", 1.f, 0.01666f, 0.1, 1.f, 61},
        // A wait of zero still waits for the next routine phase.
        SecondsCase{"zero wait", 1.f, 0.3333f, kFrame, 0.f, 1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "double speed" becomes
        // "double_speed". The cast matters because isalnum is undefined for a negative char.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Both routines share one host, so the difference comes from the kind of wait alone. The frame
// counter reaches 101: one count at the start and one for each of the 100 steps.
TEST(Routines, TimeScaleZeroHoldsSecondsButNotFrames) {
    Engine e;
    e.time().timeScale = 0;
    uint64_t at = 0;
    int frames = 0;
    Host* h = MakeHost();
    h->StartRoutine(WaitSeconds(0.1f, &at));
    h->StartRoutine(CountFrames(&frames));
    for (int i = 0; i < 100; ++i) e.Step(kFrame);
    EXPECT_EQ(at, 0u);
    EXPECT_EQ(frames, 101);
}

TEST(Routines, UntilChecksFromTheNextFrame) {
    Engine e;
    bool flag = true;
    int done = 0;
    // The pointers are parameters rather than captures, since a coroutine copies its parameters
    // into its own frame, while captures stay in the lambda object. The inner lambda is different:
    // it is held by the Until being awaited.
    auto r = [](bool* f, int* d) -> Routine {
        co_await Until{[f] { return *f; }};
        ++*d;
    };
    MakeHost()->StartRoutine(r(&flag, &done));
    // The flag is already true, yet the routine has not gone on: the condition is not accepted
    // during the start itself.
    EXPECT_EQ(done, 0);
    e.Step(kFrame);
    EXPECT_EQ(done, 1);

    flag = false;
    MakeHost()->StartRoutine(r(&flag, &done));
    for (int i = 0; i < 5; ++i) e.Step(kFrame);
    EXPECT_EQ(done, 1);
    flag = true;
    e.Step(kFrame);
    EXPECT_EQ(done, 2);
}

TEST(Routines, AwaitingAChildWaitsForItsEnd) {
    Engine e;
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>* l) -> Routine {
        l->push_back("child start");
        co_await NextFrame{};
        co_await NextFrame{};
        l->push_back("child end");
    };
    // The captured child lives in this lambda object, not in the coroutine's frame, so the object
    // has to exist for as long as the routine may run. Here it lasts to the end of the test.
    auto parent = [child](std::vector<std::string>* l) -> Routine {
        co_await child(l);
        l->push_back("parent after " + std::to_string(Time::frameCount()));
    };
    MakeHost()->StartRoutine(parent(&log));
    for (int i = 0; i < 5; ++i) e.Step(kFrame);
    // Stops the test if lines are missing, so that the indexing below stays in range.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "child start");
    EXPECT_EQ(log[1], "child end");
    EXPECT_EQ(log[2], "parent after 3");
}

// Each counter stands at 2 after the first step: one from the start and one from the frame. All
// three routines are then stopped in different ways, and the three later steps must leave the
// counters there.
TEST(Routines, StopWithHandleDeactivationAndDestruction) {
    Engine e;
    int a = 0, b = 0, c = 0;
    Host* ha = MakeHost();
    Host* hb = MakeHost();
    Host* hc = MakeHost();
    RoutineHandle h = ha->StartRoutine(CountFrames(&a));
    hb->StartRoutine(CountFrames(&b));
    hc->StartRoutine(CountFrames(&c));
    e.Step(kFrame);
    ha->StopRoutine(h);
    EXPECT_FALSE(h);
    hb->gameObject()->SetActive(false);
    GameObject::Destroy(hc->gameObject());
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    // Reactivation does not bring a stopped routine back.
    hb->gameObject()->SetActive(true);
    e.Step(kFrame);
    EXPECT_EQ(b, 2);
    // Stopped routines are removed from the engine's count, not merely skipped.
    EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST(Routines, DisablingTheComponentKeepsItsRoutines) {
    Engine e;
    int n = 0;
    Host* h = MakeHost();
    h->StartRoutine(CountFrames(&n));
    // Disabling acts on the component alone; its object stays active, and that is what keeps the
    // routine running.
    h->SetEnabled(false);
    e.Step(kFrame);
    EXPECT_EQ(n, 2);
}

TEST(Routines, CannotStartOnAnInactiveHost) {
    Engine e;
    int n = 0;
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    // Calling CountFrames only creates the routine. Its body does not run before a start is
    // accepted, so n stays 0 when the start is refused and the handle tests false.
    RoutineHandle r = h->StartRoutine(CountFrames(&n));
    EXPECT_FALSE(r);
    EXPECT_EQ(n, 0);
}

TEST(Routines, ARoutineMayDeactivateItsOwnHost) {
    Engine e;
    int after = 0;
    auto r = [](Host* h, int* a) -> Routine {
        co_await NextFrame{};
        // The routine is still executing when its host goes inactive. It must reach its next wait
        // before its frame can be destroyed, and must not be resumed after that.
        h->gameObject()->SetActive(false);
        co_await NextFrame{};
        ++*a;
    };
    Host* h = MakeHost();
    h->StartRoutine(r(h, &after));
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
    Engine e;
    int n = 0;
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    Host* h = MakeHost();
    h->StartRoutine(bad());
    h->StartRoutine(CountFrames(&n));
    e.Step(kFrame);
    e.Step(kFrame);
    // The counter goes 1, 2, 3 over the start and two steps, so the throw in the first step costs
    // the other routine no frame. The count of 1 below shows that the failed routine was dropped.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(e.RoutineCount(), 1u);
}

TEST(Routines, FramesUntilResumedHelperAgreesWithTheTable) {
    Engine e;
    EXPECT_EQ(FramesUntilResumed(e, 0.5f), 30u);
}
