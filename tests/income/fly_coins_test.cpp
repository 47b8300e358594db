/*
 * Follows coins from a gain in GameController to the widget that shows them. Each positive gain
 * takes one coin from a pool that starts with twenty and is used in turn; the coin rises and fades
 * for about 1.25 s, then its object is deactivated and becomes free again. The pool grows only
 * when no free coin is left. A coin belongs to a point on the map, and its screen position and
 * scale follow the camera with each step, so tests step the world once before measuring them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/core/game_controller.h"
#include "game/income/fly_coin.h"
#include "game/income/fly_coins_widget.h"
#include "../support/game_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::Coins;
using game::FlyCoin;

class FlyCoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        ASSERT_TRUE(world.LoadSave());
        gc = GameObject::Create("GameController")->AddComponent<game::GameController>();
        auto* canvasObj = GameObject::Create("HUD");
        canvasObj->AddComponent<engine::Canvas>();
        widget = game::BuildFlyCoinsWidget(canvasObj);
        world.Step();
    }
    // The screen size is global and would otherwise carry over into later tests.
    void TearDown() override { engine::Screen::SetSize(std::nullopt); }

    // Counts by the coin's own active flag, so a coin in flight still counts while a parent is
    // hidden.
    int Flying() const {
        int n = 0;
        for (FlyCoin* c : widget->FlyCoinList()) n += c->gameObject()->activeSelf();
        return n;
    }
    // Only the tests about screen position and zoom need a camera; the others run without one.
    engine::Camera* MakeCamera(float size) {
        auto* o = GameObject::Create("Main Camera");
        o->transform.localPosition = {0, 0, -10};
        auto* cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    static engine::Vec2 ScreenOf(FlyCoin* c) {
        return c->GetComponent<engine::RectTransform>()->screenPivot();
    }

    testsupport::GameWorld world{"flycoins"};
    game::GameController* gc = nullptr;
    game::FlyCoinsWidget* widget = nullptr;
};

TEST_F(FlyCoinsTest, StartsWithTwentyHiddenCoins) {
    ASSERT_EQ(widget->FlyCoinList().size(), 20u);
    EXPECT_EQ(Flying(), 0);
    // No coin has been used yet; the first gain moves on to entry 0, which is why later tests read
    // FlyCoinList()[0].
    EXPECT_EQ(widget->Index(), -1);
}

TEST_F(FlyCoinsTest, EveryGainShowsOneCoinAndSpendingNone) {
    struct Case { const char* what; Coins change; int coins; };
    // The amount does not decide how many coins show: 10^40 still gives one, and zero gives none.
    const Case cases[] = {
        {"one coin", Coins(1), 1},
        {"a huge gain", Coins::Pow(10, 40), 1},
        {"nothing", Coins(0), 0},
    };
    for (const Case& c : cases) {
        // 90 frames are 1.5 s, longer than a flight of about 1.25 s.
        world.Step(90);  // every earlier coin has landed
        gc->AddCoins(c.change, {1, 2, 0});
        EXPECT_EQ(Flying(), c.coins) << c.what;
    }
    world.Step(90);
    ASSERT_TRUE(gc->TryRemoveCoins(Coins(1)));
    gc->SetCoins(Coins(0));
    EXPECT_EQ(Flying(), 0) << "spending";
}

TEST_F(FlyCoinsTest, PoolGrowsOnlyWhenEveryCoinFlies) {
    for (int i = 0; i < 21; ++i) {
        gc->AddCoins(Coins(5), {0, 0, 0});
        // The 21st gain comes 60 frames after the first, before that coin lands at about frame 75.
        // All twenty are then in the air, which forces the pool to add one.
        world.Step(3);  // 21 gains within about a second
    }
    EXPECT_EQ(widget->FlyCoinList().size(), 21u);
    EXPECT_EQ(Flying(), 21);
    world.Step(90);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(widget->FlyCoinList().size(), 21u) << "the pool never shrinks";
    // Ten gains without a step between them must still pick ten different coins.
    for (int i = 0; i < 10; ++i) gc->AddCoins(Coins(5), {0, 0, 0});
    EXPECT_EQ(widget->FlyCoinList().size(), 21u) << "landed coins fly again";
    EXPECT_EQ(Flying(), 10);
}

TEST_F(FlyCoinsTest, AHiddenWidgetShowsNoCoinsAndDoesNotGrow) {
    gc->AddCoins(Coins(5), {0, 0, 0});
    // Hides the HUD with one coin in mid-flight. The hundred gains that follow would exhaust the
    // pool if hidden coins were launched, as none could land.
    widget->gameObject()->parent()->SetActive(false);
    for (int i = 0; i < 100; ++i) {
        gc->AddCoins(Coins(5), {0, 0, 0});
        world.Step();
    }
    EXPECT_EQ(widget->FlyCoinList().size(), 20u);
    widget->gameObject()->parent()->SetActive(true);
    world.Step(90);
    EXPECT_EQ(Flying(), 0) << "the coin caught hidden lands once shown again";
    gc->AddCoins(Coins(5), {0, 0, 0});
    EXPECT_EQ(Flying(), 1);
}

TEST_F(FlyCoinsTest, CoinRisesFadesAndLandsAfterAboutASecondAndAQuarter) {
    gc->AddCoins(Coins(3), {0, 0, 0});
    FlyCoin* coin = widget->FlyCoinList()[0];
    ASSERT_TRUE(coin->gameObject()->activeSelf());
    engine::Image* picture = coin->coinImage;
    float lastAlpha = 1, lastY = 0;
    int frames = 0;
    // The limit of 200 frames ends the loop should a coin never land.
    while (coin->gameObject()->activeSelf() && frames < 200) {
        world.Step();
        ++frames;
        // The step may have landed the coin, and a landed coin no longer has to satisfy the checks
        // below.
        if (!coin->gameObject()->activeSelf()) break;
        EXPECT_LT(picture->color.a, lastAlpha);
        EXPECT_GE(picture->transform().localPosition.y, lastY);
        // Opacity is tied to the remaining speed: at a quarter of the starting speed the coin is
        // still half opaque.
        EXPECT_NEAR(picture->color.a, std::sqrt(coin->Speed() / coin->startSpeed), 1e-5f);
        lastAlpha = picture->color.a;
        lastY = picture->transform().localPosition.y;
    }
    EXPECT_NEAR(frames / 60.0, 1.25, 2.0 / 60);
    EXPECT_NEAR(lastY, 3.125f, 0.1f);
    EXPECT_GT(lastY, 3.0f);
    // Its turn comes again after the other nineteen: it starts from the bottom, opaque.
    for (int i = 0; i < 20; ++i) gc->AddCoins(Coins(3), {0, 0, 0});
    ASSERT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_EQ(widget->FlyCoinList().size(), 20u);
    EXPECT_EQ(picture->transform().localPosition.y, 0.f);
    EXPECT_EQ(picture->color.a, 1.f);
}

TEST_F(FlyCoinsTest, CoinStaysOverItsMapPointAndKeepsItsSizeAgainstZoom) {
    engine::Camera* cam = MakeCamera(10);
    world.Step();
    const Vec3 station{3, -4, 0};
    gc->AddCoins(Coins(7), station);
    FlyCoin* coin = widget->FlyCoinList()[0];
    world.Step();
    EXPECT_EQ(coin->StartPosition(), station);
    engine::Vec2 want = cam->WorldToScreen(station);
    EXPECT_NEAR(ScreenOf(coin).x, want.x, 0.5f);
    EXPECT_NEAR(ScreenOf(coin).y, want.y, 0.5f);
    // The scale is divided by the camera's orthographic size, so the coin shrinks with the map
    // when the view widens from 10 to 16.
    EXPECT_FLOAT_EQ(coin->transform().localScale.x, FlyCoin::NormalScale / 10);

    // The camera pans and zooms: the coin follows the map point.
    cam->gameObject()->transform.localPosition = {2, 1, -10};
    cam->orthographicSize = 16;
    world.Step();
    // The expected point must be worked out again, since the same map point now falls elsewhere on
    // the screen.
    want = cam->WorldToScreen(station);
    EXPECT_NEAR(ScreenOf(coin).x, want.x, 0.5f);
    EXPECT_NEAR(ScreenOf(coin).y, want.y, 0.5f);
    EXPECT_FLOAT_EQ(coin->transform().localScale.x, FlyCoin::NormalScale / 16);
}

TEST_F(FlyCoinsTest, OfflineIncomePopsUpAtTheWorldOrigin) {
    engine::Camera* cam = MakeCamera(8);
    // With the camera off the origin, the world origin is not the middle of the screen, so a coin
    // placed at the centre would fail.
    cam->gameObject()->transform.localPosition = {5, 5, -10};
    world.Step();
    gc->AddCoins(Coins(1000), {0, 0, 0});
    world.Step();
    FlyCoin* coin = widget->FlyCoinList()[0];
    engine::Vec2 want = cam->WorldToScreen({0, 0, 0});
    EXPECT_NEAR(ScreenOf(coin).x, want.x, 0.5f);
    EXPECT_NEAR(ScreenOf(coin).y, want.y, 0.5f);
}

}  // namespace
