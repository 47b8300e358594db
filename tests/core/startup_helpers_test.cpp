// Start-up helpers: delayed activation, the ten-second tick, single instances.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/activate_at_start.h"
#include "game/core/scene_singleton.h"
#include "game/core/timer.h"
#include "game/persistence/user_db_manager.h"
#include "../support/game_world.h"

using namespace game;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The smallest concrete singleton: the base is given the class itself as its parameter, which
// gives this type its own Instance(). Clone is supplied so that the class can be instantiated.
class Lonely : public SceneSingleton<Lonely> {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Lonely>(*this); }
};
}  // namespace

TEST(StartupHelpers, ActivateAtStartWaitsTheGivenFrames) {
    for (int skip : {0, 1, 3}) {
        engine::Engine e;
        engine::GameObject* target = engine::GameObject::Create("target");
        target->SetActive(false);
        auto* a = engine::GameObject::Create("activator")->AddComponent<ActivateAtStart>();
        a->framesToSkip = skip;
        a->objectToActivate = {target};
        int frame = 0;
        // The cap of ten frames ends the loop if the target is never switched on; the frame check
        // below then fails instead of the test hanging.
        while (!target->activeSelf() && frame < 10) {
            e.Step(kFrame);
            ++frame;
        }
        // 0 switches on in the first frame (its Start); n waits n frames more.
        EXPECT_EQ(frame, skip + 1) << skip;
    }
}

TEST(StartupHelpers, ActivateAfterUserTableLoadedWaitsForThePlayerTable) {
    testsupport::GameWorld w("activate");
    engine::GameObject* target = engine::GameObject::Create("target");
    target->SetActive(false);
    auto* a = engine::GameObject::Create("activator")->AddComponent<ActivateAfterUserTableLoaded>();
    a->activateObjects = {target};
    a->moreFramesToSkip = 2;
    // Five frames exceed the two to be skipped, so the target would be on by now if the count did
    // not wait for the player table. After LoadSave no further Step is needed here.
    w.Step(5);
    EXPECT_FALSE(target->activeSelf());
    ASSERT_TRUE(w.LoadSave());
    EXPECT_TRUE(target->activeSelf());
}

TEST(StartupHelpers, TheTimerTicksEveryTenSecondsAndOneFrame) {
    engine::Engine e;
    std::vector<uint64_t> ticks;
    int key = 0;
    // The address of a local serves as the subscription key. The handler writes to locals of this
    // test, so it is removed before they go away.
    Timer::on10SecPass().Add(&key, [&] { ticks.push_back(e.time().frameCount); });
    engine::GameObject::Create("timer")->AddComponent<Timer>();
    // A third tick would fall in frame 1803, so 1300 frames must give exactly two.
    for (int i = 0; i < 1300; ++i) e.Step(kFrame);
    Timer::on10SecPass().Remove(&key);
    ASSERT_EQ(ticks.size(), 2u);
    // Started in frame 1: ten seconds are 600 frames of 1/60 s.
    EXPECT_EQ(ticks[0], 601u);
    EXPECT_EQ(ticks[1], 1202u);  // plus the frame of rest, then ten seconds again
}

TEST(StartupHelpers, SceneSingletonRegistersAndForgetsItself) {
    engine::Log::Clear();
    {
        engine::Engine e;
        // Asking too early returns null and also logs an error that names the class.
        EXPECT_EQ(Lonely::Instance(), nullptr);
        EXPECT_TRUE(engine::Log::Contains("Lonely is null", engine::LogLevel::Error));
        engine::GameObject* o = engine::GameObject::Create("lonely");
        Lonely* l = o->AddComponent<Lonely>();
        EXPECT_EQ(Lonely::Instance(), l);
        EXPECT_TRUE(Lonely::isInitialized());
        engine::GameObject::Destroy(o);
        // The check comes after a further frame, since Destroy alone is not expected to have
        // cleared the registration yet.
        e.Step(kFrame);
        EXPECT_FALSE(Lonely::isInitialized());
    }
}
