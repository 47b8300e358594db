#include "game/map/map_parts_builder.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/buy_region_button.h"
#include "game/map/map_anchor.h"
#include "game/map/map_parts_widget.h"
#include "game/map/open_region_widget.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kCoin = Color::Hex(0xF2B632);

// The buttons have their built size while the map shows at least this many canvas units
// per map unit: the game's settled view (half the 1920-unit-high canvas over an
// orthographic size of 14) and closer. Zoomed further out they shrink with the map, so
// neighbouring buttons keep the room they have there, and fade out before they get too
// small to read.
constexpr float kSettledZoom = 14;
constexpr float kFullSizeFrom = 1920 / (2 * kSettledZoom);

// A pill over the map: an opaque pressable panel with a currency icon and the price
// side by side, centred together.
struct Pill {
    GameObject* root;
    engine::Button* button;
    engine::Text* cost;
};

Pill MakePill(const std::string& name, GameObject* parent, Vec2 size) {
    GameObject* root = ui::Rect(name, parent, {0.5f, 0.5f}, size);
    engine::Image* panel = ui::Paint(root, ui::kPanel, size.y / 2, true);
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = panel;
    button->disabledTint = ui::kGreyedTint;
    GameObject* textObject = ui::Rect("CostText", root, {0, 0.5f}, {size.x, size.y * 0.8f});
    engine::Text* text = ui::Label(textObject, "", size.y * 0.5f, ui::kInk, true, engine::TextAlign::Start);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<MapAnchor>()->zoomFit.fullSizeFrom = kFullSizeFrom;
    return {root, button, text};
}

}  // namespace

MapPartsWidget* BuildMapPartsWidgets(GameObject* uiParent) {
    GameObject* root = uiParent ? uiParent : ui::Fill("MapPartsWidget", nullptr);
    GameObject* mapButtons = ui::Fill("MapButtons", root);
    GameObject* regionRoot = ui::Fill("OpenRegionWidget", root);
    GameObject* paid = ui::Fill("RegionButtons", regionRoot);
    GameObject* freeOffers = ui::Fill("FreeRegionButtons", regionRoot);
    GameObject* pool = ui::Fill("RegionButtonsPool", regionRoot);
    pool->SetActive(false);
    GameObject* templates = ui::Fill("Templates", root);
    templates->SetActive(false);

    const Vec2 areaSize{230, 110};
    Pill area = MakePill("BuyMapPartButton", templates, areaSize);
    // The price is in keys: the top bar's key, a little smaller, sits before the number.
    ui::KeyIcon key = ui::Key("CoinImage", area.root, {0, 0.5f}, {}, 1.1f, ui::kKey, ui::kPanel);
    key.root->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    auto* areaButton = area.root->AddComponent<BuyMapPartButton>();
    areaButton->button = area.button;
    areaButton->coinImage = key.bow;
    areaButton->keyParts = {key.shaft, key.tooth};
    areaButton->keyHole = key.hole;
    areaButton->icon = key.root;
    areaButton->costText = area.cost;
    area.root->SetActive(false);

    const Vec2 regionSize{240, 96};
    Pill region = MakePill("BuyRegionButton", templates, regionSize);
    const float coin = regionSize.y * 0.66f;
    GameObject* coinObject = ui::Rect("CoinImage", region.root, {0, 0.5f}, {coin, coin});
    // Just under half the size: a true half-radius leaves a hairline crack down the middle.
    engine::Image* coinImage = ui::Paint(coinObject, kCoin, coin / 2 - 1);
    auto* regionButton = region.root->AddComponent<BuyRegionButton>();
    regionButton->button = region.button;
    regionButton->coinImage = coinImage;
    regionButton->icon = coinObject;
    regionButton->costText = region.cost;
    region.root->SetActive(false);

    auto* regions = regionRoot->AddComponent<OpenRegionWidget>();
    regions->buttonsParent = paid;
    regions->freeButtonsParent = freeOffers;
    regions->poolParent = pool;
    regions->buttonTemplate = region.root;

    auto* widget = root->AddComponent<MapPartsWidget>();
    widget->OpenRegionWidget = regions;
    widget->buttonTemplate = area.root;
    widget->mapButtonsParent = mapButtons;
    widget->ListenMapStart();
    return widget;
}

}  // namespace game
