/*
 * Keeps one purchase button on the map for each area still in the Close state, and starts the
 * region offers. The map's init-finish event runs Init, which clears the old buttons, clones the
 * template per closed area and then hands over to the region widget. InitFree does the same for
 * areas but prices them at 0 first. The children of mapButtonsParent are the only record of the
 * buttons, so listing and clearing both walk that parent.
 */
#include "game/map/map_parts_widget.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/instance_cache.h"
#include "game/map/area.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/map.h"
#include "game/map/open_region_widget.h"
#include "game/persistence/user_db_manager.h"

namespace game {

namespace {
// The player is choosing a free area after a finished game.
constexpr int kChoosingFreeAreaStage = 2;
}  // namespace

MapPartsWidget* MapPartsWidget::Instance() { return InstanceCache<MapPartsWidget>::Get(true); }

void MapPartsWidget::ListenMapStart() {
    // Removing first keeps a single subscription when both a builder and Awake call this;
    // otherwise one map start would run Init twice.
    Map::onInitFinish().Remove(this);
    Map::onInitFinish().Add(this, [this] { Init(); });
}

void MapPartsWidget::OnDestroy() {
    // The subscribed callback captures this widget, so it has to go before the object does.
    Map::onInitFinish().Remove(this);
    InstanceCache<MapPartsWidget>::Forget(this);
}

BuyMapPartButton* MapPartsWidget::CreateButton(Area* area) {
    if (!buttonTemplate || !mapButtonsParent) {
        engine::Log::Error("Map parts widget has no button template or parent");
        return nullptr;
    }
    engine::GameObject* o = engine::GameObject::Instantiate(*buttonTemplate, mapButtonsParent);
    o->name = std::string("BuyMapPartButton ") + AreaNameText(area->name);
    o->transform.localScale = {1, 1, 1};
    auto* b = o->GetComponent<BuyMapPartButton>();
    if (!b) {
        engine::Log::Error("The area button template has no BuyMapPartButton");
        engine::GameObject::Destroy(o);
        return nullptr;
    }
    b->Init(area, this);
    return b;
}

void MapPartsWidget::Init() {
    if (buttonTemplate) buttonTemplate->SetActive(false);
    ClearButtons();
    Map* map = Map::Instance();
    // In this stage no priced area buttons are made, but the region widget below is still
    // initialised.
    const bool choosingFree =
        UserDBManager::user && UserDBManager::user->Current()->gameStage == kChoosingFreeAreaStage;
    if (map && !choosingFree)
        for (Area* area : map->areas)
            if (area->state == AreaState::Close) CreateButton(area);
    if (OpenRegionWidget) OpenRegionWidget->Init();
}

void MapPartsWidget::InitFree() {
    ClearButtons();
    Map* map = Map::Instance();
    if (!map) return;
    for (Area* area : map->areas)
        if (area->state == AreaState::Close) {
            // The price is set on the area itself and before CreateButton, so the button's Init
            // already meets an area that costs 0.
            area->Cost = 0;
            CreateButton(area);
        }
}

void MapPartsWidget::NewRegionsUpdate(Area* /*newCountry: its regions are among the candidates*/) {
    if (!OpenRegionWidget) return;
    OpenRegionWidget->DestroyButtons();
    OpenRegionWidget->InitButtons();
}

void MapPartsWidget::ClearButtons() {
    // The template lives elsewhere, so every child here is an area button.
    if (!mapButtonsParent) return;
    for (size_t i = 0; i < mapButtonsParent->ChildCount(); ++i)
        engine::GameObject::Destroy(mapButtonsParent->GetChild(i));
}

std::vector<BuyMapPartButton*> MapPartsWidget::Buttons() const {
    std::vector<BuyMapPartButton*> out;
    if (!mapButtonsParent) return out;
    for (size_t i = 0; i < mapButtonsParent->ChildCount(); ++i) {
        engine::GameObject* o = mapButtonsParent->GetChild(i);
        // A destroyed button can still be listed as a child, for instance right after
        // ClearButtons.
        if (o->destroyed()) continue;
        if (auto* b = o->GetComponent<BuyMapPartButton>()) out.push_back(b);
    }
    return out;
}

void MapPartsWidget::RemapReferences(const engine::CloneMap& m) {
    // These pointers are swapped through the clone map so that a copied widget can refer to its
    // copied parts.
    OpenRegionWidget = m.Map(OpenRegionWidget);
    buttonTemplate = m.Map(buttonTemplate);
    mapButtonsParent = m.Map(mapButtonsParent);
}

std::vector<AreaOffer> CurrentAreaOffers() {
    std::vector<AreaOffer> out;
    MapPartsWidget* w = MapPartsWidget::Instance();
    if (!w) return out;
    for (BuyMapPartButton* b : w->Buttons())
        if (b->area()) out.push_back({b->area()->name, b->Cost()});
    return out;
}

}  // namespace game
