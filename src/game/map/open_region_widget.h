#pragma once
// Decides which regions are offered for purchase and at what price, and keeps a pool of
// region buttons. Offers are the neighbours of the open regions (and every region of a
// bought area that has none open yet), all at one price that grows with every region
// bought; they appear only while the player's level is above the number of regions
// opened for coins. Free offers (a free area's regions) sit beside the paid ones.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "game/core/coins.h"

namespace engine {
class GameObject;
}

namespace game {

class Area;
class BuyRegionButton;
class Region;

// One region offered for purchase (price 0: a free offer).
struct RegionOffer {
    int region = 0;
    Coins price;
};

class OpenRegionWidget : public engine::ComponentT<OpenRegionWidget> {
public:
    static constexpr int StartCapacity = 20;

    engine::GameObject* buttonsParent = nullptr;      // paid offers
    engine::GameObject* freeButtonsParent = nullptr;  // free offers
    engine::GameObject* poolParent = nullptr;         // idle buttons, hidden
    engine::GameObject* buttonTemplate = nullptr;     // a hidden BuyRegionButton

    // True while the tutorial runs: no offers are made on level change then. The
    // tutorial installs it; unset means no tutorial is running.
    static std::function<bool()>& TutorialRunning();

    // The first widget in the loaded scenes, inactive ones included; cached.
    static OpenRegionWidget* Instance();

    // After every map start-up: fills the pool, follows the player's level, and shows
    // the saved free offers or the paid ones.
    void Init();
    void InitButtons();
    void OnPlayerLevelChange(int level);
    void UnlockRegion(BuyRegionButton* buyRegionButton, bool isFree);
    // Offers the regions of `newCountry` for free and remembers the area in the save.
    void InitFreeButtons(Area* newCountry, bool startInit);
    BuyRegionButton* GetButtonFromPool(engine::GameObject* newParent);
    void ReturnButtonToPool(BuyRegionButton* button);
    void DestroyButtons();
    void DestroyFreeButtons();
    bool IsRegionCanBeOpen(const Region* reg) const;
    bool IsFreeButtonForThisRegionCreated(const Region* region) const;
    // The user's freeCountryIndex: the area's name, or -1 for none; saved.
    void SaveFreeCountryIndex(const Area* country);
    void NewGameClear();

    const std::vector<BuyRegionButton*>& Pool() const { return _pool; }
    const std::vector<BuyRegionButton*>& RegionsButtons() const { return _regionsButtons; }
    const std::vector<BuyRegionButton*>& FreeRegionsButtons() const { return _freeRegionsButtons; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    BuyRegionButton* CreateButton();

    std::vector<BuyRegionButton*> _pool;
    std::vector<BuyRegionButton*> _regionsButtons;
    std::vector<BuyRegionButton*> _freeRegionsButtons;
};

// The offers shown now: the paid ones, then the free ones (for the state dump).
std::vector<RegionOffer> CurrentRegionOffers();

}  // namespace game
