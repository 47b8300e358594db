// The station upgrade panel's layout: a rounded card that stands on the station, the
// stage and the effect of the next stage at the top, the button (or the last-stage
// note) below, a small close cross in the corner.
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/network/upgrade_station_widget.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kInk = Color::Hex(0x2E3440);
const Color kCard = Color::Hex(0xFFFFFF);
const Color kGold = Color::Hex(0xF2B824);

// The card is 460 × 320. The stage and the effect stand in two columns, each 200 wide;
// rows are measured up from the columns' anchor line. The close cross (the top right
// corner, 64 across) stays clear of the captions.
constexpr Vec2 kStageColumn{0.27f, 0.62f};
constexpr Vec2 kEffectColumn{0.75f, 0.62f};
constexpr Vec2 kCaptionSize{200, 32};
constexpr float kCaptionRow = 32;   // 16 to 48 above the line
constexpr float kValueRow = -10;    // 36 below to 16 above
constexpr float kValueHeight = 52;
constexpr float kIconX = -75;       // the effect's icon, left in its column
constexpr float kValueX = 30;       // the effect's value, right of the icon
constexpr float kValueWidth = 130;

// Thin wrappers over the UI kit: every piece of the card is centred on its spot.
GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at = {}) {
    return ui::Rect(name, parent, anchor, size, at, {0.5f, 0.5f});
}

engine::Image* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, Color color,
                     float radius) {
    return ui::Paint(Node(parent, name, anchor, size, at), color, radius);
}

engine::Text* Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, float fontSize,
                    const std::string& textId = {}) {
    GameObject* o = Node(parent, name, anchor, size, at);
    engine::Text* text = ui::Label(o, "", fontSize, kInk);
    text->minSize = fontSize * 0.4f;  // long words of some languages
    if (!textId.empty()) o->AddComponent<LocalizedText>(textId);
    return text;
}

// A small train: a rounded carriage with two windows.
GameObject* TrainIcon(GameObject* parent, Vec2 anchor, Vec2 at) {
    engine::Image* body = Panel(parent, "TrainIcon", anchor, {64, 40}, at, Color::Hex(0x3B82C4), 12);
    Panel(body->gameObject(), "Window1", {0.3f, 0.62f}, {16, 12}, {}, kCard, 3);
    Panel(body->gameObject(), "Window2", {0.7f, 0.62f}, {16, 12}, {}, kCard, 3);
    return body->gameObject();
}

engine::Image* CoinIcon(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, float size) {
    engine::Image* rim = Panel(parent, name, anchor, {size, size}, at, Color::Hex(0xC98A12), 1e4f);
    Panel(rim->gameObject(), "Face", {0.5f, 0.5f}, {size * 0.76f, size * 0.76f}, {}, kGold, 1e4f);
    return rim;
}

}  // namespace

UpgradeStationWidget* BuildUpgradeStationWidget(GameObject* uiParent) {
    // The pivot at the bottom middle: the card stands on the station.
    GameObject* root = ui::Rect("UpgradeStationWidget", uiParent, {0.5f, 0.5f}, {460, 320}, {}, {0.5f, 0});
    ui::Paint(root, kCard, 32, true);  // takes the presses on the card off the map

    auto* w = root->AddComponent<UpgradeStationWidget>();
    Label(root, "Title", {0.5f, 1}, {300, 56}, {0, -40}, 40, "upgrade_title");

    // Stage and effect: two columns, each a caption row over a value row. The rows do
    // not overlap, so a caption never runs into its value, whatever its length (a long
    // caption shrinks to its column's width).
    Label(root, "StageLabel", kStageColumn, kCaptionSize, {0, kCaptionRow}, 28, "upgrade_stage");
    w->upgradeCount = Label(root, "UpgradeCount", kStageColumn, {180, kValueHeight}, {0, kValueRow}, 48);
    // The icon of the effect stands left of its value; both icons sit on the same spot.
    w->trainImage = TrainIcon(root, kEffectColumn, {kIconX, kValueRow});
    w->coinImage = CoinIcon(root, "EffectCoin", kEffectColumn, {kIconX, kValueRow}, 44)->gameObject();
    // Each icon carries the caption of its kind's effect, shown and hidden with it; the
    // caption is placed on the column's caption row, centred over the column.
    for (auto [icon, textId] : {std::pair{w->trainImage, "upgrade_effect_station"},
                                std::pair{w->coinImage, "upgrade_effect_point"}})
        Label(icon, "EffectLabel", {0.5f, 0.5f}, kCaptionSize, {-kIconX, kCaptionRow - kValueRow}, 28, textId);
    w->trainsCount = Label(root, "TrainsCount", kEffectColumn, {kValueWidth, kValueHeight},
                           {kValueX, kValueRow}, 48);

    // The button: the price with a coin, or "free" with a video sign.
    GameObject* buttonObj = Node(root, UpgradeStationWidget::kPayButtonName, {0.5f, 0}, {380, 100}, {0, 74});
    auto* bg = buttonObj->AddComponent<engine::Image>();
    bg->color = w->payBtnBG;
    bg->cornerRadius = 50;
    w->button = buttonObj->AddComponent<engine::Button>();
    w->coinImg = CoinIcon(buttonObj, "PriceCoin", {0.5f, 0.5f}, {-110, 0}, 56);
    w->priceText = Label(buttonObj, "Price", {0.5f, 0.5f}, {220, 70}, {40, 0}, 52);
    w->priceText->color = kCard;
    w->adImg = Panel(buttonObj, "VideoSign", {0.5f, 0.5f}, {64, 46}, {-110, 0}, kCard, 10);
    // The video sign: a small screen with a dot in its middle.
    Panel(w->adImg->gameObject(), "Dot", {0.5f, 0.5f}, {18, 18}, {}, w->freeBtnBG, 1e4f);
    w->freeText = Label(buttonObj, "Free", {0.5f, 0.5f}, {220, 70}, {40, 0}, 52, "free");
    w->freeText->color = kCard;
    w->grayObjects = {bg, w->coinImg,
                      w->coinImg->gameObject()->GetChild(0)->GetComponent<engine::Image>()};
    w->handPointTransform = Node(buttonObj, "HandPoint", {0.5f, 0.5f}, {0, 0});

    w->tmpMaxGrade = Label(root, "MaxGrade", {0.5f, 0}, {380, 80}, {0, 74}, 44, "upgrade_max");
    w->tmpMaxGrade->gameObject()->SetActive(false);

    // The close cross.
    GameObject* closeObj = Node(root, UpgradeStationWidget::kCloseButtonName, {1, 1}, {64, 64}, {-40, -40});
    auto* closeBg = closeObj->AddComponent<engine::Image>();
    closeBg->color = Color::Hex(0xE5E9F0);
    closeBg->cornerRadius = 1e4f;
    w->closeButton = closeObj->AddComponent<engine::Button>();
    Label(closeObj, "Cross", {0.5f, 0.5f}, {64, 64}, {0, 2}, 44)->text = "\u00D7";

    // Awake ran before the buttons were set.
    w->Awake();
    root->SetActive(false);
    return w;
}

}  // namespace game
