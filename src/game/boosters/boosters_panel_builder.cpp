// The boosters panel as engine UI: three rounded cards side by side along the bottom of
// the parent. Each card shows the booster's icon in a circle, its name, its effect and,
// below, either its price (coin and amount) or the video badge.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/boosters_ui.h"
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kInk = Color::Hex(0x24364A);
constexpr Color kInkGrey = Color::Hex(0x7D8894);
constexpr Color kCard = Color::Hex(0xFCFDFE);
constexpr Color kAdCard = Color::Hex(0xFFF4D6);
constexpr Color kAdInk = Color::Hex(0x8A4B00);
constexpr Color kGold = Color::Hex(0xF2B632);
constexpr Color kGoldDark = Color::Hex(0xD99A1E);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kVideo = Color::Hex(0xE5533D);

constexpr float kPanelHeight = 300;
constexpr float kPanelBottom = 40;
constexpr Vec2 kCardSize{320, 260};
constexpr float kCardGap = 30;

engine::Image* Disc(const std::string& name, GameObject* parent, Vec2 anchor, float d, Vec2 at, Color c) {
    // Just under half the size: an exact half leaves a hairline crack down the middle.
    return ui::Paint(ui::Rect(name, parent, anchor, {d, d}, at, {0.5f, 0.5f}), c, d / 2 - 1);
}

engine::Text* Label(GameObject* o, const std::string& text, float size, Color c,
                    engine::TextAlign h = engine::TextAlign::Center) {
    return ui::Label(o, text, size, c, true, h);
}

struct Kind {
    const char* objectName;
    const char* textId;
    const char* glyph;  // drawn on the icon
    Color color;
};

template <class T>
T* BuildCard(GameObject* panel, const Kind& kind, int saveIndex, float x) {
    GameObject* card = ui::Rect(kind.objectName, panel, {0.5f, 0.5f}, kCardSize, {x, 0}, {0.5f, 0.5f});
    engine::Image* background = ui::Paint(card, kCard, 40, true);
    auto* button = card->AddComponent<engine::Button>();
    button->disabledTint = {1, 1, 1, 1};  // the grey material is the disabled look
    T* b = card->AddComponent<T>();
    b->SetDefaulParametres();  // what it shows and gives until its saved level is read at its start
    b->saveIndex = saveIndex;
    b->button = button;
    b->background = background;
    b->defaulBackground = kCard;
    b->adBackground = kAdCard;
    button->onClick.Add(b, [b] { b->Press(); });

    b->circle = Disc("Circle", card, {0, 1}, 110, {75, -75}, Color::Hex(0xE8EEF3));
    b->icon = Disc("Icon", b->circle->gameObject(), {0.5f, 0.5f}, 86, {}, kind.color);
    Label(ui::Rect("Glyph", b->icon->gameObject(), {0.5f, 0.5f}, {70, 60}, {}, {0.5f, 0.5f}), kind.glyph, 44, kWhite);

    GameObject* name = ui::Rect("Name", card, {0, 1}, {170, 56}, {140, -30}, {0, 1});
    b->tmpName = Label(name, "", 38, kInk, engine::TextAlign::Start);
    name->AddComponent<LocalizedText>(kind.textId);
    b->tmpEffect = Label(ui::Rect("Effect", card, {0, 1}, {170, 64}, {140, -88}, {0, 1}), "100%", 56, kInk,
                         engine::TextAlign::Start);

    GameObject* cost = ui::Rect("Cost", card, {0.5f, 0}, {280, 80}, {0, 20}, {0.5f, 0});
    ui::Paint(cost, Color::Hex(0xEEF2F5), 40);
    b->coin = Disc("Coin", cost, {0, 0.5f}, 60, {45, 0}, kGold);
    Disc("Rim", b->coin->gameObject(), {0.5f, 0.5f}, 42, {}, kGoldDark);
    b->tmpCost = Label(ui::Rect("CostText", cost, {0, 0.5f}, {190, 70}, {85, 0}, {0, 0.5f}), "", 50, kInk);
    b->cost = cost;

    // The video badge: a camera (body and lens) on a red pill.
    GameObject* ad = ui::Rect("Ad", card, {0.5f, 0}, {280, 80}, {0, 20}, {0.5f, 0});
    ui::Paint(ad, kVideo, 40);
    GameObject* camera = ui::Rect("Video", ad, {0.5f, 0.5f}, {110, 56}, {}, {0.5f, 0.5f});
    ui::Paint(ui::Rect("Body", camera, {0, 0.5f}, {76, 56}, {}, {0, 0.5f}), kWhite, 12);
    ui::Paint(ui::Rect("Lens", camera, {1, 0.5f}, {30, 36}, {}, {1, 0.5f}), kWhite, 6);
    ad->SetActive(false);
    b->ad = ad;

    b->nameColors = {kInk, kInkGrey, kAdInk};
    b->effectColors = {kInk, kInkGrey, kAdInk};
    b->costColors = {kInk, kInkGrey, kAdInk};
    b->circleColors = {Color::Hex(0xE8EEF3), Color::Hex(0xDADFE4), Color::Hex(0xFFE2A0)};
    return b;
}

}  // namespace

BoostersUI* BuildBoostersPanel(GameObject* parent) {
    GameObject* panel = GameObject::Create("BoostersPanel", parent);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, kPanelHeight};
    rect->SetAnchoredPosition({0, kPanelBottom});
    auto* ui = panel->AddComponent<BoostersUI>();

    const float step = kCardSize.x + kCardGap;
    ui->boosters = {
        BuildCard<ExpBooster>(panel, {"BoosterExperienceButton", "booster_experience", "XP", Color::Hex(0x8A6BD1)}, 1,
                              -step),
        BuildCard<MoneyBooster>(panel, {"BoosterMoneyButton", "booster_money", "$", Color::Hex(0x2E9E5B)}, 2, 0),
        BuildCard<SpeedBooster>(panel, {"BoosterSpeedButton", "booster_speed", ">>", Color::Hex(0x2F80D1)}, 3, step),
    };
    return ui;
}

}  // namespace game
