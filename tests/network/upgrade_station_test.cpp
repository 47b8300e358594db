// The station upgrade panel: what it shows per station kind and stage, when the price
// is greyed or a video is offered, what its button does, and when the game window
// opens and closes it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/core/coin_converter.h"
#include "game/core/game_controller.h"
#include "game/map/camera_corrector.h"
#include "game/map/map_content.h"
#include "game/network/upgrade_station_rules.h"
#include "game/network/upgrade_station_widget.h"
#include "game/services/ads_manager.h"
#include "game/services/rewarded_video_service.h"
#include "game/ui/window_manager.h"
#include "../map/map_scene_fixture.h"

using namespace game;

namespace {

// Rewarded videos on demand: the test says whether one is ready, and the player
// watches a shown one to its end (reward) or leaves it early.
struct FakeVideos : IRewardedVideoService {
    // Read at each IsRewardedAdReady call, so a test can change it between openings or while the
    // panel is up.
    bool ready = true;
    int shown = 0;
    // Reports the SDK as initialized within the call itself, so no test has to wait for it.
    void Initialize() override { onSdkInitialized.Raise(); }
    void SetAgeRestrictedUser(bool) override {}
    void LoadRewardedAd() override {}
    bool IsRewardedAdReady() const override { return ready; }
    // Only counts. No event follows until the test calls Watch, which leaves room to check the
    // state while a video is running.
    void ShowRewardedAd() override { ++shown; }
    // The reward is raised before the hidden event, and leaving early raises the hidden event
    // alone. That difference is all that tells a watched video from an abandoned one.
    void Watch(bool toTheEnd) {
        if (toTheEnd) onReceivedReward.Raise();
        onHidden.Raise();
    }
};

// Joins the real rules, widget and ads manager on a running map; only the video service is faked.
// Tests either go through the rules, as a tap on a station does, or press the widget's buttons by
// name, then read the widget, the live station, the purse and the saved record.
class UpgradeStation : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        StartGame();
        auto* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<engine::Canvas>();
        WindowManager::Init(engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>());
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        // The fixture keeps its own shared pointer to the same object, so changes made through
        // videos later on are seen by the manager.
        ads->SetService(videos);
        widget = BuildUpgradeStationWidget(hud);
        // Captures the fixture rather than the flag's value, so a test can flip tutorial after the
        // widget is built.
        widget->isTutorial = [this] { return tutorial; };
        rules.widget = widget;
        // Stations 1 (a Point) and 2 (a Station) of the first region are joined; 3 is not.
        ASSERT_TRUE(S(1)->TryConnection(S(2)));
        // The link is made from both ends, and both attempts must succeed before a test may rely
        // on the stations being connected.
        ASSERT_TRUE(S(2)->TryConnection(S(1)));
        world->Step(3);
    }
    void TearDown() override {
        // The forced size is set through a static call, so it is cleared here to keep it from
        // reaching later tests.
        engine::Screen::SetSize(std::nullopt);
        MapWorld::TearDown();
    }

    void SetCoins(long coins) { game::GameController::Instance()->SetCoins(Coins(coins)); }
    // Fills the purse first, so the panel opens on that amount. The call behind it is a toggle:
    // for the station already on show it closes the panel, which is why the table tests call
    // rules.Close() beforehand.
    void Open(int station, long coins) {
        SetCoins(coins);
        rules.OnShowUpgradeStation(S(station));
    }
    engine::GameObject* Part(const std::string& name) const { return widget->gameObject()->FindDeep(name); }
    bool Shown(const std::string& name) const {
        engine::GameObject* o = Part(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const engine::Text* t) const { return t ? t->text : "<none>"; }
    // Presses a button of the widget the way a finger or a script would: by name, only
    // when shown and interactable.
    bool Press(const std::string& name) {
        engine::GameObject* o = Part(name);
        if (!o || !o->activeInHierarchy()) return false;
        auto* b = o->GetComponent<engine::Button>();
        if (!b || !b->IsInteractable()) return false;
        // True means only that the click was delivered. The upgrade may still be turned down, as
        // when the coins have gone in the meantime.
        b->onClick.Raise();
        return true;
    }
    // Every listed image must have the grey material. An empty list gives false, so a widget with
    // nothing to grey cannot pass as greyed.
    bool Greyed() const {
        for (engine::Image* i : widget->grayObjects)
            if (i->material != engine::Material::Grey) return false;
        return !widget->grayObjects.empty();
    }
    // Reads the user's connector record, not the station on the map, so a stage raised but not
    // recorded shows up.
    int SavedStage(int id) const { return UserDBManager::userConnectors->GetConnectorInfo(id)->stage; }
    // Asks the calculator for the cost at the given current stage: Price(1) is what leaving stage
    // 1 for stage 2 costs.
    Coins Price(int stage) const { return game::UpgradeCostCalculator().GetConnectorUpgradeCost(stage, 0); }

    UpgradeStationWidget* widget = nullptr;
    UpgradeStationRules rules;
    std::shared_ptr<FakeVideos> videos = std::make_shared<FakeVideos>();
    AdsManager* ads = nullptr;
    bool tutorial = false;
};

TEST_F(UpgradeStation, ShowsStageAndEffectPerKindAndStage) {
    struct Case { int station; int stage; const char* count; const char* effect; bool trainIcon; };
    const Case cases[] = {
        {1, 1, "1/3", "100%", false},
        {1, 2, "2/3", "150%", false},
        {2, 1, "1/3", "x1", true},
        {2, 2, "2/3", "x2", true},
    };
    for (const Case& c : cases) {
        S(c.station)->stage = c.stage;
        // Rows 1 and 2 use the same station, and so do rows 3 and 4. Without closing first, the
        // second opening would count as a repeated tap and shut the panel.
        rules.Close();
        Open(c.station, 1'000'000);
        SCOPED_TRACE(std::to_string(c.station) + " at stage " + std::to_string(c.stage));
        ASSERT_TRUE(widget->IsShown());
        EXPECT_EQ(TextOf(widget->upgradeCount), c.count);
        EXPECT_EQ(TextOf(widget->trainsCount), c.effect);
        // One icon or the other is on, never both: the train for a Station, the coin for a Point.
        EXPECT_EQ(widget->trainImage->activeSelf(), c.trainIcon);
        EXPECT_EQ(widget->coinImage->activeSelf(), !c.trainIcon);
        EXPECT_EQ(widget->price, Price(c.stage));
        EXPECT_EQ(TextOf(widget->priceText), game::CoinConverter::Convert(Price(c.stage)));
        EXPECT_TRUE(Shown(UpgradeStationWidget::kPayButtonName));
        EXPECT_FALSE(widget->tmpMaxGrade->gameObject()->activeSelf());
    }
}

TEST_F(UpgradeStation, LastStageShowsTheNoteInsteadOfTheButton) {
    S(2)->stage = 3;
    Open(2, 1'000'000);
    EXPECT_EQ(TextOf(widget->upgradeCount), "3/3");
    EXPECT_EQ(TextOf(widget->trainsCount), "x3");
    // The button must be switched off itself, while the note below must be truly visible, with its
    // parents active too.
    EXPECT_FALSE(widget->button->gameObject()->activeSelf());
    EXPECT_TRUE(widget->tmpMaxGrade->gameObject()->activeInHierarchy());
    // Neither a paid nor a video upgrade can start.
    EXPECT_FALSE(Press(UpgradeStationWidget::kPayButtonName));
    EXPECT_FALSE(Press(UpgradeStationWidget::kVideoButtonName));
    EXPECT_EQ(S(2)->stage, 3);
}

TEST_F(UpgradeStation, SecondStagePriceFollowsTheSettings) {
    // Starts from a copy of the current settings, so the override changes these two costs and
    // keeps the rest.
    game::GameSettings s = game::GameSettings::Instance();
    s.firstLevelTwoUpgradeCost = 1000;
    s.levelThreeUpgradeCostMultiplyier = 1.5f;
    game::GameSettings::Override(s);
    S(1)->stage = 2;
    // Ten coins do not cover the price, but an unaffordable price is still worked out and shown.
    Open(1, 10);
    // 1000 for the first upgrade times 1.5 gives 1500, which the label shortens to 1.5K.
    EXPECT_EQ(widget->price, Coins(1500));
    // The separator is a single char and follows the device, so it is wrapped in a string; adding
    // a char to a literal would move the pointer instead of joining text.
    EXPECT_EQ(TextOf(widget->priceText), "1" + std::string(1, engine::Application::DecimalSeparator()) + "5K");
}

TEST_F(UpgradeStation, PaidUpgradeTakesThePriceRaisesTheStageAndSaves) {
    const Coins price = Price(1);
    Open(2, 1000);
    ASSERT_TRUE(widget->confirm);
    EXPECT_FALSE(Greyed());
    ASSERT_TRUE(Press(UpgradeStationWidget::kPayButtonName));
    EXPECT_EQ(S(2)->stage, 2);
    EXPECT_EQ(SavedStage(2), 2);
    EXPECT_EQ(Player()->coinsCount, Coins(1000) - price);
    EXPECT_FALSE(widget->IsShown());
    // Closing must also drop the coin subscription, or the hidden widget would go on reacting to
    // the purse.
    EXPECT_FALSE(game::GameController::onCoinsChange().Contains(widget));

    // Restarted on the same save, the station keeps its stage and the purse its coins.
    StartGame();
    EXPECT_EQ(S(2)->stage, 2);
    EXPECT_EQ(Player()->coinsCount, Coins(1000) - price);
}

TEST_F(UpgradeStation, PaidUpgradeDoesNothingWhenTheCoinsAreGoneMeanwhile) {
    SetCoins(10);
    // Skips the rules, so that the widget can be told of a million coins while the purse holds 10.
    // The button is therefore live, and the refusal has to come from the real purse at the moment
    // of paying.
    widget->MoveTo(S(1));
    widget->Init(Coins(1'000'000), S(1));  // what the widget last heard of the purse
    ASSERT_TRUE(Press(UpgradeStationWidget::kPayButtonName));
    EXPECT_EQ(S(1)->stage, 1);
    EXPECT_EQ(Player()->coinsCount, Coins(10));
    // A refused payment closes the panel all the same.
    EXPECT_FALSE(widget->IsShown());
}

TEST_F(UpgradeStation, OutOfReachIsGreyedOrOffersAVideo) {
    struct Case { const char* what; int openRegions; bool tutorial; bool ready; bool video; };
    // A video needs a second open region, no tutorial and a ready ad. Each of the first three rows
    // breaks one of these, and the last meets them all.
    const Case cases[] = {
        {"one open region", 1, false, true, false},
        {"tutorial", 2, true, true, false},
        {"no video ready", 2, false, false, false},
        {"second region, video ready", 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three conditions are set before Open, as the offer is settled while the panel opens.
        map->openRegionsCount = c.openRegions;
        tutorial = c.tutorial;
        videos->ready = c.ready;
        rules.Close();
        Open(1, 0);
        ASSERT_TRUE(widget->IsShown());
        // With no coins the price is out of reach in every row, whether or not a video is offered.
        EXPECT_FALSE(widget->confirm);
        EXPECT_EQ(widget->isFreeUpgradable, c.video);
        EXPECT_EQ(widget->button->interactable, c.video);
        EXPECT_EQ(Greyed(), !c.video);
        EXPECT_EQ(Shown(UpgradeStationWidget::kVideoButtonName), c.video);
        EXPECT_EQ(Shown(UpgradeStationWidget::kPayButtonName), !c.video);
        EXPECT_EQ(widget->adImg->gameObject()->activeSelf(), c.video);
        EXPECT_EQ(widget->freeText->gameObject()->activeSelf(), c.video);
        EXPECT_EQ(widget->priceText->gameObject()->activeSelf(), !c.video);
        EXPECT_EQ(widget->coinImg->gameObject()->activeSelf(), !c.video);
    }
    // Without the ad manager the price stays greyed.
    engine::GameObject::Destroy(ads->gameObject());
    // The step lets the destruction take effect. The last row left two regions open, no tutorial
    // and a ready video, so the missing manager is the only thing that can withhold the offer.
    world->Step();
    rules.Close();
    Open(1, 0);
    EXPECT_FALSE(widget->isFreeUpgradable);
    EXPECT_FALSE(widget->button->interactable);
}

TEST_F(UpgradeStation, VideoUpgradeWaitsForTheReward) {
    map->openRegionsCount = 2;
    Open(1, 0);
    ASSERT_TRUE(Press(UpgradeStationWidget::kVideoButtonName));
    EXPECT_EQ(videos->shown, 1);
    // The source name carries the stage the station is leaving, here 1.
    EXPECT_EQ(ads->source(), "upgrade_station1");
    EXPECT_FALSE(widget->IsShown());
    EXPECT_EQ(S(1)->stage, 1) << "nothing before the reward";
    // Hidden without a reward: the pending upgrade must not go through.
    videos->Watch(false);
    EXPECT_EQ(S(1)->stage, 1) << "left early";
    EXPECT_EQ(Player()->coinsCount, Coins(0));

    // One call is enough to open it again, since pressing the video button closed the panel.
    Open(1, 0);
    ASSERT_TRUE(Press(UpgradeStationWidget::kVideoButtonName));
    videos->Watch(true);
    EXPECT_EQ(S(1)->stage, 2);
    EXPECT_EQ(SavedStage(1), 2);
    EXPECT_EQ(Player()->coinsCount, Coins(0)) << "free";

    // The second stage names its own source; a reward arriving after the station
    // reached its last stage by other means changes nothing.
    Open(1, 0);
    ASSERT_TRUE(Press(UpgradeStationWidget::kVideoButtonName));
    EXPECT_EQ(ads->source(), "upgrade_station2");
    // Takes the station from 2 to 3 while the video is still running, so the reward finds it at
    // the last stage and must not push it to 4.
    S(1)->UpgradeConnector();
    videos->Watch(true);
    EXPECT_EQ(S(1)->stage, 3);
}

TEST_F(UpgradeStation, GainingCoinsWhileOpenTurnsTheVideoIntoThePrice) {
    map->openRegionsCount = 2;
    const Coins price = Price(1);
    Open(1, 0);
    ASSERT_TRUE(widget->isFreeUpgradable);
    // Stops one coin short of the price, where the video must stay on offer. The next coin makes
    // the purse equal to the price, and equal is enough.
    game::GameController::Instance()->AddCoins(price - Coins(1), {});
    EXPECT_TRUE(widget->isFreeUpgradable);
    game::GameController::Instance()->AddCoins(Coins(1), {});
    EXPECT_FALSE(widget->isFreeUpgradable);
    EXPECT_TRUE(widget->confirm);
    EXPECT_TRUE(Shown(UpgradeStationWidget::kPayButtonName));
    EXPECT_FALSE(Greyed());
    // Spending below the price again, with no video now, greys it.
    videos->ready = false;
    ASSERT_TRUE(game::GameController::Instance()->TryRemoveCoins(Coins(1)));
    EXPECT_FALSE(widget->button->interactable);
    EXPECT_TRUE(Greyed());
}

TEST_F(UpgradeStation, TapsOpenMoveAndCloseTheWidget) {
    Open(1, 100);
    EXPECT_TRUE(widget->IsShown());
    EXPECT_EQ(widget->CurrentConnector(), S(1));
    // Another connected station: the widget moves there.
    rules.OnShowUpgradeStation(S(2));
    EXPECT_TRUE(widget->IsShown());
    EXPECT_EQ(widget->CurrentConnector(), S(2));
    EXPECT_EQ(rules.LastConnector(), S(2));
    // The same station again: closed.
    rules.OnShowUpgradeStation(S(2));
    EXPECT_FALSE(widget->IsShown());
    // The rules forget the station on closing, so the next tap on it opens the panel again.
    EXPECT_EQ(rules.LastConnector(), nullptr);
    // A station without rails opens nothing.
    rules.OnShowUpgradeStation(S(3));
    EXPECT_FALSE(widget->IsShown());
    rules.OnShowUpgradeStation(nullptr);
    EXPECT_FALSE(widget->IsShown());
    // Closed by its own cross, the same station opens it again.
    Open(1, 100);
    // This closing goes through the widget and not through the rules, yet the next tap on station
    // 1 must count as a fresh opening, not as the second half of a toggle.
    ASSERT_TRUE(Press(UpgradeStationWidget::kCloseButtonName));
    EXPECT_FALSE(widget->IsShown());
    rules.OnShowUpgradeStation(S(1));
    EXPECT_TRUE(widget->IsShown());
    // A rail drag or a tap on empty map.
    rules.Close();
    EXPECT_FALSE(widget->IsShown());
    EXPECT_FALSE(game::GameController::onCoinsChange().Contains(widget));
}

TEST_F(UpgradeStation, StandsOverItsStationAndHidesWhenTheMapMoves) {
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->transform.localPosition = {1, 2, -10};
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 8;
    // Lets the camera settle in its place before opening, so that its arrival is not taken for a
    // movement of the map.
    world->Step();
    Open(2, 100);
    world->Step(3);
    ASSERT_TRUE(widget->IsShown()) << "a still map keeps it";
    auto* rect = widget->GetComponent<engine::RectTransform>();
    const engine::Rect box = rect->screenRect();
    const engine::Vec2 station = cam->WorldToScreen(S(2)->gameObject()->position());
    // Centred over the station to within a pixel, which leaves room for rounding.
    EXPECT_NEAR(box.x + box.w / 2, station.x, 1);
    // Screen y grows downwards, so the panel's lower edge has the smaller value when it stands
    // above.
    EXPECT_LT(box.y + box.h, station.y) << "the panel stands above the station";

    // Moves only the camera; the station stays put, but its place on the screen shifts, and that
    // must close the panel.
    camObj->transform.localPosition.x += 0.5f;
    world->Step();
    EXPECT_FALSE(widget->IsShown());
    EXPECT_FALSE(game::GameController::onCoinsChange().Contains(widget));
}

struct StartUpCase {
    const char* name;
    bool tapped;  // else opened with no finger on the map
    bool staysOpen;
};

// The camera's start-up glide and zoom are still going when the panel opens: a tap on the
// station takes the camera, so the panel stays; opened without a finger it goes, as it
// does for any move of the map under it.
TEST_F(UpgradeStation, ATapDuringTheStartUpGlideKeepsTheWidgetOpen) {
    const StartUpCase cases[] = {
        {"tapped on the station", true, true},
        {"opened with no finger on the map", false, false},
    };
    // Lets a tap found by the map reach the rules, as the tapped case needs. The fixture is the
    // key under which the handler is removed at the end, since the lambda must not be called once
    // the fixture is gone.
    GameController::onShowUpgradeStation().Add(this, [this](Connector* c) { rules.OnShowUpgradeStation(c); });
    for (const StartUpCase& c : cases) {
        rules.Close();
        UserDBManager::user->Current()->lastRegionSaveIndex = 0;  // glides to the tutorial pose
        const engine::Vec3 at = S(2)->gameObject()->position();
        auto* camObj = engine::GameObject::Create("Main Camera");
        camObj->transform.localPosition = {at.x, at.y, -10};
        auto* cam = camObj->AddComponent<engine::Camera>();
        CameraContent content;
        // The camera starts right over the station and the pose lies 20 units to the side, so
        // after ten frames the glide is still under way, which the ASSERT below confirms.
        content.tutorialPose = {at.x + 20, at.y};
        content.zoomMin = 2;
        content.zoomMax = 8;
        content.addZoom = 2;
        content.boundsMin = {-100, -100};
        content.boundsMax = {100, 100};
        CameraCorrector* corrector = SetUpMapCamera(camObj, engine::GameObject::Create("CameraCorrector"), content);
        world->Step(10);
        ASSERT_TRUE(corrector->IsMoving()) << c.name;

        if (c.tapped) {
            engine::InputEvent e;
            // Worked out just before the press, because the gliding camera shifts the station on
            // the screen with each frame. The release reuses the same point, so the finger itself
            // does not move.
            e.position = cam->WorldToScreen(S(2)->gameObject()->position());
            e.type = engine::InputEvent::Type::PointerDown;
            world->engine->InjectEvent(e);
            // Press and release fall in separate frames, as with a real tap.
            world->Step();
            e.type = engine::InputEvent::Type::PointerUp;
            world->engine->InjectEvent(e);
        } else {
            rules.OnShowUpgradeStation(S(2));
        }
        world->Step();
        // Makes sure the panel opened on this station; otherwise the case without a finger would
        // pass simply because nothing was ever shown.
        ASSERT_EQ(widget->CurrentConnector(), S(2)) << c.name << ": not opened";
        // Gives the start-up movement ten more frames in which to close the panel.
        world->Step(10);
        EXPECT_EQ(widget->IsShown(), c.staysOpen) << c.name;
        // Both camera objects go, and a step runs, so the next case starts its own glide from the
        // beginning.
        engine::GameObject::Destroy(camObj);
        engine::GameObject::Destroy(corrector->gameObject());
        world->Step();
    }
    GameController::onShowUpgradeStation().Remove(this);
}

}  // namespace
