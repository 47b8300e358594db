#include "scenes/hud_builder.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area_fitter.h"
#include "game/boosters/boosters_ui.h"
#include "game/income/fly_coins_widget.h"
#include "game/map/map_parts_builder.h"
#include "game/network/buy_road_widget.h"
#include "game/network/path_find_widget.h"
#include "game/network/upgrade_station_widget.h"
#include "game/ui/anim/add_key_animation.h"
#include "game/ui/canvas_fitter.h"
#include "game/ui/canvas_helper_reverser.h"
#include "game/ui/game_window.h"
#include "game/ui/localized_text.h"
#include "game/ui/player_data_widget.h"
#include "game/ui/window_manager.h"
#include "game/ui/ui_kit.h"

namespace scenes {
namespace {

using namespace game::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kLeftMiddle{0, 0.5f}, kMiddle{0.5f, 0.5f};

GameObject* Disc(const std::string& name, GameObject* parent, Vec2 anchor, float diameter, Vec2 at, Color c) {
    GameObject* o = Rect(name, parent, anchor, {diameter, diameter}, at, kMiddle);
    // Just under half the size: a true half-radius leaves a hairline crack down the middle.
    Paint(o, c, diameter / 2 - 1);
    return o;
}

// The top bar: level badge and bar on the left, keys and purse on the right, in
// rounded white panels, with numbers large enough to read at a glance on a phone.
game::PlayerDataWidget* BuildPlayerData(GameObject* window) {
    GameObject* data = Fill("PlayerDataWidget", window);
    auto* widget = data->AddComponent<game::PlayerDataWidget>();

    // 20 units apart from the keys panel, as the keys are from the purse.
    GameObject* level = Rect("LevelPanel", data, kTopLeft, {450, 130}, {30, -36});
    Paint(level, kPanel, 40, true);
    GameObject* badge = Disc("LevelBadge", level, kLeftMiddle, 104, {70, 0}, kGreenDark);
    Disc("Face", badge, kMiddle, 88, {}, kGreen);
    widget->levelText = Label(Rect("LevelText", badge, kMiddle, {100, 80}), "1", 56, kPaper);

    GameObject* caption = Rect("PlayerLevelText", level, kLeftMiddle, {290, 50}, {140, 28}, kLeftMiddle);
    widget->playerLevelText = Label(caption, "", 38, kInk, true, engine::TextAlign::Start);
    caption->AddComponent<game::LocalizedText>("level_badge");

    GameObject* bar = Rect("ExpBar", level, kLeftMiddle, {290, 30}, {140, -24}, kLeftMiddle);
    Paint(bar, Color::Hex(0xDDE5EC), 15);
    widget->expProgressImage = Paint(Fill("ExpProgress", bar), Color::Hex(0x3FB96E), 15);
    widget->expProgressImage->fillMethod = engine::FillMethod::Horizontal;
    widget->expProgressImage->fillAmount = 0;
    widget->expProgressBar = bar;

    GameObject* max = Rect("LevelMax", level, kLeftMiddle, {290, 44}, {140, -24}, kLeftMiddle);
    Label(max, "", 36, kGreenDark, true, engine::TextAlign::Start);
    max->AddComponent<game::LocalizedText>("level_max");
    max->SetActive(false);
    widget->maxLevelLabel = max;

    GameObject* purse = Rect("PursePanel", data, kTopRight, {340, 130}, {-30, -36});
    Paint(purse, kPanel, 40, true);
    GameObject* coin = Disc("CoinImage", purse, kLeftMiddle, 80, {65, 0}, kGold);
    widget->coinImage = coin->GetComponent<engine::Image>();
    Disc("Rim", coin, kMiddle, 68, {}, kGoldDark);
    Disc("Face", coin, kMiddle, 56, {}, kGold);
    widget->coinCountText =
        Label(Rect("CoinCountText", purse, kLeftMiddle, {205, 130}, {115, 0}, kLeftMiddle), "0", 64, kInk);

    GameObject* keys = Rect("KeysPanel", data, kTopRight, {190, 130}, {-(30 + 340 + 20), -36});
    Paint(keys, kPanel, 40, true);
    // A key: a ring, a shaft and a tooth.
    // Pivot in the middle: the icon pulses about its centre when a flying key lands.
    Key("KeyImage", keys, kLeftMiddle, {55, 0}, 1, kKey, kPanel);
    widget->keyCountText =
        Label(Rect("KeyCountText", keys, kLeftMiddle, {85, 130}, {95, 0}, kLeftMiddle), "0", 64, kInk);
    return widget;
}

// An empty place in the window for a widget of a later part of the game.
GameObject* Place(const std::string& name, GameObject* window, bool shown) {
    GameObject* o = Fill(name, window);
    o->SetActive(shown);
    return o;
}

}  // namespace

void BuildGameHud() {
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<game::CanvasFitter>();
    // The whole screen, whatever the safe area: full-screen views are laid out on it.
    GameObject* fullScreen = Fill("FullScreen", canvas);
    GameObject* safe = Fill("SafeArea", canvas);
    auto* fitter = safe->AddComponent<engine::SafeAreaFitter>();

    GameObject* windowObject = Fill("GameWindow", safe);
    auto* window = windowObject->AddComponent<game::GameWindow>();
    // Widgets over the map come first, so the top bar is drawn over them. Each hides
    // its own panel until it is wanted.
    window->places.mapPartsWidget = Place("MapPartsWidget", windowObject, true);
    game::BuildMapPartsWidgets(window->places.mapPartsWidget);
    // Coins pop up over the map where they were earned, under the panels.
    game::BuildFlyCoinsWidget(Fill("FlyCoins", windowObject));
    window->places.pathFindWidget = Place("PathFindWidget", windowObject, true);
    game::BuildPathFindWidget(window->places.pathFindWidget);
    window->places.buyRoadWidget = Place("BuyRoadWidget", windowObject, true);
    window->buyRoadWidget = game::BuildBuyRoadWidget(window->places.buyRoadWidget);
    window->places.upgradeStationWidget = Place("UpgradeStationPlace", windowObject, true);
    window->upgradeStationWidget = game::BuildUpgradeStationWidget(window->places.upgradeStationWidget);
    window->PlayerDataWidget = BuildPlayerData(windowObject);
    window->places.boostersUI = Place("BoostersUI", windowObject, true);
    window->BoostersUI = game::BuildBoostersPanel(window->places.boostersUI);
    window->places.rateUsWidget = Place("RateUsWidget", windowObject, false);
    GameObject* offline = Fill("OfflineIncomeParent", windowObject);
    auto* reverser = offline->AddComponent<game::CanvasHelperReverser>();
    reverser->CanvasHelperToObserve = fitter;
    reverser->clearParent = fullScreen;
    window->offlineIncomeParent = offline;
    // Over everything else: the key a completed region earns flies to the key icon.
    game::BuildAddKeyAnimation(windowObject, windowObject->FindDeep("KeyImage"));

    auto* manager = GameObject::Create("WindowManager")->AddComponent<game::WindowManager>();
    manager->windows = {window};
}

}  // namespace scenes
