#include "game/map/map_parts_builder.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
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

constexpr Color kInk = Color::Hex(0x24364A);
constexpr Color kPanel = Color::Hex(0xFCFDFE);
constexpr Color kCoin = Color::Hex(0xF2B632);
constexpr Color kKey = Color::Hex(0x8A6BD1);

engine::Text* Label(GameObject* o, Color color, float size) {
    return ui::Label(o, "", size, color, true, engine::TextAlign::Start);
}

// A pill over the map: a pressable panel with a currency icon on the left and the price.
struct Pill {
    GameObject* root;
    engine::Button* button;
    engine::Image* icon;
    engine::Text* cost;
};

Pill MakePill(const std::string& name, GameObject* parent, Vec2 size, Color iconColor) {
    GameObject* root = ui::Rect(name, parent, {0.5f, 0.5f}, size);
    engine::Image* panel = ui::Paint(root, kPanel, size.y / 2, true);
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = panel;
    const float icon = size.y * 0.66f;
    GameObject* iconObject = ui::Rect("CoinImage", root, {0, 0.5f}, {icon, icon}, {size.y * 0.17f, 0});
    engine::Image* iconImage = ui::Paint(iconObject, iconColor, icon / 2);
    GameObject* textObject =
        ui::Rect("CostText", root, {0, 0.5f}, {size.x - icon - size.y * 0.5f, size.y * 0.8f}, {size.y * 0.3f + icon, 0});
    engine::Text* text = Label(textObject, kInk, size.y * 0.5f);
    root->AddComponent<MapAnchor>();
    return {root, button, iconImage, text};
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

    Pill area = MakePill("BuyMapPartButton", templates, {260, 110}, kKey);
    auto* areaButton = area.root->AddComponent<BuyMapPartButton>();
    areaButton->button = area.button;
    areaButton->coinImage = area.icon;
    areaButton->costText = area.cost;
    area.root->SetActive(false);

    Pill region = MakePill("BuyRegionButton", templates, {240, 96}, kCoin);
    auto* regionButton = region.root->AddComponent<BuyRegionButton>();
    regionButton->button = region.button;
    regionButton->coinImage = region.icon;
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
