// The ad manager: start-up, showing a video, the pending reward, load retries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/services/ads_manager.h"
#include "game/services/rewarded_video_service.h"
#include "game/ui/window_manager.h"
#include "../support/game_world.h"

using namespace game;

namespace {

// Counts the two static ad events while each test drives one manager frame by frame. The world is
// a member, so it exists before SetUp and outlives TearDown.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadSave());
        AdsManager::onAdStart().Add(this, [this] { ++adStarts; });
        AdsManager::onRewardDissmissed().Add(this, [this] { ++dismissals; });
    }
    void TearDown() override {
        // The events are reached through the class, not through an object of this test, so a
        // handler left behind could be called with a destroyed fixture.
        AdsManager::onAdStart().Remove(this);
        AdsManager::onRewardDissmissed().Remove(this);
    }
    // The manager with `service` (the local one when null), started, with the window
    // manager registered when `windows` is set.
    AdsManager* Make(std::shared_ptr<IRewardedVideoService> service, bool windows = true) {
        if (windows)
            WindowManager::Init(engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>());
        auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        // Set before the first step, so the manager's start-up already works with this service.
        if (service) ads->SetService(std::move(service));
        // Three frames are enough for start-up and, at 60 a second, far too few to reach a
        // three-second load retry.
        world.Step(3);
        return ads;
    }

    testsupport::GameWorld world{"ads"};
    int adStarts = 0;
    int dismissals = 0;
};

}  // namespace

TEST_F(AdsTest, WithoutAVideoARequestFailsAndRaisesNothing) {
    AdsManager* ads = Make(nullptr);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_TRUE(engine::Log::Contains("OnSdkInitializedEvent"));
    EXPECT_FALSE(ads->IsRewardVideoReady());
    int rewards = 0;
    EXPECT_FALSE(ads->ShowVideo(true, "booster1", [&] { ++rewards; }, false));
    // The source is recorded even though the request was refused.
    EXPECT_EQ(ads->source(), "booster1");
    EXPECT_EQ(adStarts, 0);
    EXPECT_FALSE(ads->IsPlayerWatchReward());
    // Extra frames would expose a reward or dismissal that arrives late.
    world.Step(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(AdsTest, VideosWaitForTheWindowManager) {
    auto video = std::make_shared<InstantRewardedVideoService>();
    AdsManager* ads = Make(video, false);
    EXPECT_FALSE(ads->IsRewardVideoReady());
    // Without the window manager the three start-up frames pass with no load even requested. Once
    // it is registered, two frames suffice for the single request.
    EXPECT_EQ(video->loadRequests(), 0);
    WindowManager::Init(engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>());
    world.Step(2);
    EXPECT_TRUE(ads->IsRewardVideoReady());
    EXPECT_EQ(video->loadRequests(), 1);
}

TEST_F(AdsTest, ARewardedVideoGrantsOnceAndTheNextVideoLoads) {
    auto video = std::make_shared<InstantRewardedVideoService>();
    AdsManager* ads = Make(video);
    ASSERT_TRUE(ads->IsRewardVideoReady());
    int rewards = 0;
    ASSERT_TRUE(ads->ShowVideo(true, "OfflineIncomeMultyply", [&] { ++rewards; }, false));
    EXPECT_EQ(adStarts, 1);
    // Checked before any step: the start event is raised inside ShowVideo, while reward, dismissal
    // and the next load follow in the next frame.
    EXPECT_TRUE(ads->IsPlayerWatchReward());
    EXPECT_FALSE(ads->IsRewardVideoReady());
    world.Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(ads->IsPlayerWatchReward());
    EXPECT_FALSE(ads->HasPendingReward());
    EXPECT_TRUE(ads->IsRewardVideoReady());
    // A reward granted twice would show up in these frames.
    world.Step(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, AVideoClosedWithoutItsRewardLeavesTheRewardPendingForTheNext) {
    auto video = std::make_shared<InstantRewardedVideoService>();
    AdsManager* ads = Make(video);
    // The service now closes its video without a reward, so the callback stays with the manager
    // instead of running.
    video->grantReward = false;
    int first = 0;
    ASSERT_TRUE(ads->ShowVideo(true, "upgrade_station1", [&] { ++first; }, false));
    world.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(ads->HasPendingReward());
    // A later request without a reward of its own runs the pending one when rewarded.
    video->grantReward = true;
    ASSERT_TRUE(ads->ShowVideo(true, "upgrade_station2", nullptr, false));
    world.Step();
    EXPECT_EQ(first, 1);
    // A request with a reward replaces the pending one.
    video->grantReward = false;
    int second = 0, third = 0;
    ASSERT_TRUE(ads->ShowVideo(true, "booster1", [&] { ++second; }, false));
    // This video also ends unrewarded, so the callback counting `second` is still pending when the
    // next request brings its own.
    world.Step();
    video->grantReward = true;
    ASSERT_TRUE(ads->ShowVideo(true, "booster2", [&] { ++third; }, false));
    world.Step();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
}

TEST_F(AdsTest, FailedLoadsAreRetriedEveryThreeSeconds) {
    auto video = std::make_shared<InstantRewardedVideoService>();
    // Set before the manager starts, so its very first load fails and the retry timer begins.
    video->available = false;
    AdsManager* ads = Make(video);
    EXPECT_EQ(video->loadRequests(), 1);
    // Three seconds are 180 frames. With the 3 from Make this reaches 178, just short of the
    // retry; the next 10 reach 188, just past it.
    world.Step(60 * 3 - 5);
    EXPECT_EQ(video->loadRequests(), 1);
    world.Step(10);
    EXPECT_EQ(video->loadRequests(), 2);
    video->available = true;
    // 185 more frames hold the third request, which succeeds, but not a fourth.
    world.Step(60 * 3 + 5);
    EXPECT_EQ(video->loadRequests(), 3);
    EXPECT_TRUE(ads->IsRewardVideoReady());
    // Ten seconds would leave room for three more retries if they had not stopped.
    world.Step(60 * 10);
    EXPECT_EQ(video->loadRequests(), 3);  // a loaded video ends the retries
}
