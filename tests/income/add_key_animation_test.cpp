// The key of a fully connected region flies to the HUD and is counted on arrival.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/ui/anim/add_key_animation.h"
#include "../map/map_scene_fixture.h"

using namespace game;

namespace {

// Runs the key animation in a map world with its own camera and HUD. Connecting stations completes
// a region, the key waits and flies to the icon, and the values passed to onKeyAdd collect in
// told.
class KeyFlight : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        // At this size the canvas scale is 1, so HUD units and pixels agree.
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        StartGame();
        auto* camObj = engine::GameObject::Create("Main Camera");
        camObj->transform.localPosition = {2, 1, -10};
        cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = 6;
        auto* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<engine::Canvas>();
        icon = engine::GameObject::Create("KeyIcon", hud);
        icon->AddComponent<engine::RectTransform>()->SetFixed({1, 1}, {80, 80}, {-300, -100});
        anim = BuildAddKeyAnimation(hud, icon);
        // Delay and flight add up to 0.75 s, or 45 frames; the tests place their steps around
        // frames 15 and 45.
        anim->flyDelay = 0.25f;
        anim->flyTime = 0.5f;
        anim->scaleUpTime = 0.1f;
        AddKeyAnimation::onKeyAdd().Add(this, [this](int keys) { told.push_back(keys); });
        world->Step();
    }
    void TearDown() override {
        // The event is reached through the class and the listener holds this fixture's pointer, so
        // it must be removed before the fixture goes. The screen size is global too and is reset.
        AddKeyAnimation::onKeyAdd().Remove(this);
        engine::Screen::SetSize(std::nullopt);
        MapWorld::TearDown();
    }
    // What the rail builder does for a new rail between two stations.
    void Build(int a, int b) {
        ASSERT_TRUE(S(a)->TryConnection(S(b)));
        ASSERT_TRUE(S(b)->TryConnection(S(a)));
        // A stand-alone int's address serves as a distinct rail pointer and must never be read as
        // a Rail. The array has eight, so one test can build at most eight rails.
        Rail* rail = reinterpret_cast<Rail*>(&railTokens[usedRails++]);
        S(a)->AddRail(rail);
        S(b)->AddRail(rail);
    }
    engine::Vec2 KeyOnScreen() const { return anim->movableKey->GetComponent<engine::RectTransform>()->screenPivot(); }
    engine::Vec2 IconOnScreen() const { return icon->GetComponent<engine::RectTransform>()->screenPivot(); }
    // Turns seconds into frames at 60 a second, rounded to nearest: 0.1 s becomes 6.
    int Seconds(float s) const { return static_cast<int>(s * 60 + 0.5f); }

    engine::Camera* cam = nullptr;
    engine::GameObject* icon = nullptr;
    AddKeyAnimation* anim = nullptr;
    std::vector<int> told;
    std::array<int, 8> railTokens{};
    int usedRails = 0;
};

TEST_F(KeyFlight, TheKeyFliesFromTheRegionAndIsCountedOnArrival) {
    Build(1, 2);
    EXPECT_FALSE(anim->movableKey->activeSelf()) << "the region is not complete yet";
    Build(2, 3);  // the last station of region A gets its rail
    ASSERT_TRUE(anim->movableKey->activeSelf());
    world->Step();
    const engine::Vec2 from = cam->WorldToScreen(R(1)->LockPosition());
    EXPECT_NEAR(KeyOnScreen().x, from.x, 1);
    EXPECT_NEAR(KeyOnScreen().y, from.y, 1);

    // Waiting, then flying: not counted before it lands.
    world->Step(Seconds(0.25f) - 2);
    EXPECT_NEAR(KeyOnScreen().x, from.x, 1) << "still waiting";
    world->Step(Seconds(0.25f));
    EXPECT_TRUE(anim->movableKey->activeSelf());
    EXPECT_TRUE(told.empty());
    EXPECT_GT((KeyOnScreen() - from).Length(), 10.f);

    world->Step(Seconds(0.25f) + 2);
    EXPECT_FALSE(anim->movableKey->activeSelf());
    ASSERT_EQ(told, std::vector<int>{1});
    EXPECT_EQ(Player()->keyCount, 1);
    // The icon pulses out and back.
    EXPECT_GT(icon->transform.localScale.x, 1.f);
    world->Step(Seconds(0.25f));
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 1.f);

    // More rails in the completed region bring no key.
    Build(1, 3);
    world->Step(Seconds(1.f));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(KeyFlight, TheKeyLandsOnTheIcon) {
    anim->ShowAnimation(R(1));
    // Just before the end the key is next to the icon.
    world->Step(Seconds(0.75f) - 1);
    ASSERT_TRUE(told.empty());
    EXPECT_NEAR(KeyOnScreen().x, IconOnScreen().x, 2);
    EXPECT_NEAR(KeyOnScreen().y, IconOnScreen().y, 2);
    world->Step(2);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(KeyFlight, QuickKeysLeaveTheIconAtItsSize) {
    anim->ShowAnimation(R(1));
    world->Step(Seconds(0.75f) + 2);
    ASSERT_EQ(told.size(), 1u);
    // Two frames after landing the icon is still enlarged. A pulse that took the current scale as
    // its base would leave the icon too big for good, so it must return to 1.
    anim->EndAnimation();  // a second arrival in the middle of the pulse
    world->Step(Seconds(0.5f));
    EXPECT_EQ(told.size(), 2u);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(icon->transform.localScale.y, 1.f);
}

TEST_F(KeyFlight, AGoneAnimationNoLongerListens) {
    engine::GameObject::Destroy(anim->gameObject());
    // Lets the destruction take effect before the region is completed.
    world->Step();
    Build(1, 2);
    Build(2, 3);
    world->Step(Seconds(1.5f));
    EXPECT_TRUE(told.empty());
    // The player's count does not depend on the animation, which only shows the key and announces
    // it.
    EXPECT_EQ(Player()->keyCount, 1) << "the key itself is still earned";
}

}  // namespace
