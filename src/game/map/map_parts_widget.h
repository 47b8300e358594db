#pragma once
// The area purchase buttons over the map, one at the centre of every area not bought,
// and the start of the region offers. Rebuilt after every map start-up.
#include <vector>

#include "engine/component.h"
#include "game/core/game_settings.h"

namespace engine {
class GameObject;
}

namespace game {

class Area;
class BuyMapPartButton;
class OpenRegionWidget;

// One area offered for keys.
struct AreaOffer {
    AreaName area = AreaName::Manhattan;
    int cost = 0;
};

class MapPartsWidget : public engine::ComponentT<MapPartsWidget> {
public:
    game::OpenRegionWidget* OpenRegionWidget = nullptr;
    engine::GameObject* buttonTemplate = nullptr;    // a hidden BuyMapPartButton
    engine::GameObject* mapButtonsParent = nullptr;  // holds the area buttons only

    // The first widget in the loaded scenes, inactive ones included; cached.
    static MapPartsWidget* Instance();

    // Listens to the map's start-up (done when the widget wakes; builders that make the
    // widget before the map starts may call it at once).
    void ListenMapStart();
    // After every map start-up: a button for every area not bought (none while the
    // player chooses a free area), then the region offers.
    void Init();
    // Every area not bought is offered for nothing (the player picks one to begin in).
    void InitFree();
    // An area was bought: the offers are made again so its regions show at once.
    void NewRegionsUpdate(Area* newCountry);
    void ClearButtons();
    // The area buttons shown now, in the map's order.
    std::vector<BuyMapPartButton*> Buttons() const;

    void Awake() override { ListenMapStart(); }
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    BuyMapPartButton* CreateButton(Area* area);
};

// The areas offered now with their key prices (for the state dump).
std::vector<AreaOffer> CurrentAreaOffers();

}  // namespace game
