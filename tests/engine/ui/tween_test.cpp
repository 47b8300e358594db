/*
 * Exercises the easing curves and the life of a tween by driving a real Engine in fixed steps of a
 * sixtieth of a second, so a duration turns into a frame count: 0.5 s is 30 steps. Tweens are
 * configured by chained calls on the returned handle and then advance as the engine steps. Checks
 * of completion keep at least a frame clear of the exact end, since summed frame times need not
 * hit it exactly. Callbacks write to locals of the test by reference, so the engine must not run
 * such a tween once those locals are gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweenFixture : public ::testing::Test {
protected:
    Engine engine;
    GameObject* obj = nullptr;
    void SetUp() override {
        engine.Step(kFrame);
        obj = GameObject::Create("obj");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

TEST(EaseCurves, EndsAndKnownPoints) {
    // OutBack belongs in the list although it overshoots 1 on the way: it must still finish
    // exactly there.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                   Ease::OutQuart, Ease::InOutQuart, Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
    // OutQuart is 1 - (1 - t)^4, so halfway gives 1 - 0.0625 = 0.9375. The first half of
    // InOutQuart is 8t^4, which is 0.03125 at a quarter.
    EXPECT_NEAR(Evaluate(Ease::OutQuart, 0.5f), 0.9375f, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InOutQuart, 0.25f), 8 * std::pow(0.25f, 4), 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenFixture, MoveFollowsEaseOutQuartAndCompletesOnce) {
    obj->transform.localPosition = {0, 0, 0};
    int completed = 0;
    Tween::MoveTo(obj, {16, 0, 0}, 1.0f).SetEase(Ease::OutQuart).OnComplete([&] { ++completed; });
    Frames(30);  // half way in time
    EXPECT_NEAR(obj->position().x, 16 * 0.9375f, 0.01f);
    // Now 59 of the 60 frames have run, so the move must still be short of 16. Two more make 61,
    // past the end even if the summed times fall slightly short of a second.
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(obj->position().x, 16.f);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(obj->position().x, 16);
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartIsReadWhenItEnds) {
    obj->transform.localPosition = {0, 0, 0};
    Tween::MoveTo(obj, {10, 0, 0}, 0.5f, true).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(obj->transform.localPosition.x, 0);
    obj->transform.localPosition.x = 4;  // moved while the tween waits
    Frames(15 + 15);  // delay over, then half of the linear move
    // Frames 1 to 30 are the delay and 31 to 45 half of the move: 4 + (10 - 4) * 0.5 = 7. A start
    // read at creation would give 5. One frame of travel is 6 / 30 = 0.2, within the tolerance.
    EXPECT_NEAR(obj->transform.localPosition.x, 7, 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 10);
}

TEST_F(TweenFixture, PingPongGoesOutAndBackThenCompletes) {
    obj->transform.localScale = {1, 1, 1};
    int completed = 0;
    // Each leg counts as one loop, so two loops of 0.5 s take 60 frames: 3 at frame 30, 2 at frame
    // 45, and a finish at the starting scale instead of the target.
    Tween::ScaleTo(obj, {3, 3, 1}, 0.5f).SetLoops(2, LoopType::PingPong).OnComplete([&] { ++completed; });
    Frames(30);  // the top of the pulse
    EXPECT_NEAR(obj->transform.localScale.x, 3, 0.01f);
    Frames(15);
    EXPECT_NEAR(obj->transform.localScale.x, 2, 0.1f);
    EXPECT_EQ(completed, 0);
    Frames(16);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(obj->transform.localScale.x, 1);
}

TEST_F(TweenFixture, InfinitePingPongNeverCompletesAndStaysInRange) {
    float value = 0;
    bool completed = false;
    auto h = Tween::To(0, 1, 0.25f, [&](float v) { value = v; }, obj)
                 .SetLoops(-1, LoopType::PingPong)
                 .OnComplete([&] { completed = true; });
    // Both start at the opposite end, so only values the tween really delivers can pass the checks
    // below. 600 frames are 10 s, or 40 legs of 0.25 s.
    float lo = 1, hi = 0;
    for (int i = 0; i < 600; ++i) {
        engine.Step(kFrame);
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    EXPECT_FALSE(completed);
    EXPECT_TRUE(h.IsActive());
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, DiesWithItsTargetWithoutCompleting) {
    bool completed = false;
    Tween::MoveTo(obj, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
    Tween::ScaleTo(obj, {2, 2, 2}, 1);
    EXPECT_EQ(Tween::CountOf(obj), 2);
    Frames(5);
    GameObject::Destroy(obj);
    Frames(1);
    EXPECT_EQ(Tween::Count(), 0);
    // Two seconds is twice the duration, so a surviving tween would have completed by now.
    Frames(120);
    EXPECT_FALSE(completed);
}

TEST(TweenLifetime, ASceneLoadEndsTheTweensOfItsObjects) {
    Engine engine;
    engine.RegisterScene(0, "a", [](Scene&) {});
    engine.RegisterScene(1, "b", [](Scene&) {});
    engine.Boot(0);
    GameObject* o = GameObject::Create("o");
    float value = 0;
    Tween::To(0, 1, 1, [&](float v) { value = v; }, o);
    engine.Step(kFrame);
    engine.LoadScene(1);
    engine.Step(kFrame);
    // Sampled only after the step that follows LoadScene; a tween still alive would change the
    // value again in the next step.
    float after = value;
    engine.Step(kFrame);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(value, after);
}

TEST_F(TweenFixture, KillByTargetOrHandleWithAndWithoutCompletion) {
    obj->transform.localPosition = {0, 0, 0};
    int completed = 0;
    auto move = Tween::MoveTo(obj, {8, 0, 0}, 1).OnComplete([&] { ++completed; });
    Frames(6);
    move.Kill(true);  // jumps to the end
    EXPECT_FLOAT_EQ(obj->position().x, 8);
    EXPECT_EQ(completed, 1);

    Tween::ScaleTo(obj, {2, 2, 2}, 1).OnComplete([&] { ++completed; });
    Tween::MoveTo(obj, {0, 0, 0}, 1);
    Frames(6);
    // The count is 2 because the move killed above is already gone. Killing by target without
    // asking for completion leaves the scale where it was and calls nothing.
    EXPECT_EQ(Tween::Kill(obj), 2);
    Vec3 scale = obj->transform.localScale;
    Frames(6);
    EXPECT_EQ(obj->transform.localScale, scale);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, GameTimeByDefaultRealTimeWhenAsked) {
    float scaled = 0, real = 0;
    Tween::To(0, 1, 1, [&](float v) { scaled = v; });
    Tween::To(0, 1, 1, [&](float v) { real = v; }).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5f, 0.02f);
}

TEST_F(TweenFixture, CompletionMayStartTheNextTween) {
    obj->transform.localPosition = {0, 0, 0};
    // The callback adds a tween while the engine is inside a step, so finishing one must tolerate
    // new ones appearing. Two moves of 6 frames fit well within the 20 frames run.
    Tween::MoveTo(obj, {1, 0, 0}, 0.1f).OnComplete([&] { Tween::MoveTo(obj, {1, 1, 0}, 0.1f); });
    Frames(20);
    EXPECT_EQ(obj->position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenFixture, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
