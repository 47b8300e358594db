#pragma once
// The purchase button on the lock of a region that may be opened next. It costs coins,
// or nothing for a free offer, and is pressable exactly while the player can pay.
// Buttons are pooled by OpenRegionWidget: Init gives one a region, ResetButton takes it back.
#include <string>

#include "engine/component.h"
#include "engine/world/renderer2d.h"
#include "game/core/coins.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class OpenRegionWidget;
class Region;

class BuyRegionButton : public engine::ComponentT<BuyRegionButton> {
public:
    Region* region = nullptr;
    engine::Text* costText = nullptr;
    engine::Button* button = nullptr;
    engine::Material grayMat = engine::Material::Grey;
    engine::Image* coinImage = nullptr;
    engine::GameObject* icon = nullptr;  // the coin, laid out with the price as one centred row

    // Offers `region` at `cost` (0: free): shows the price, sits on the region's lock and
    // follows the purse until ResetButton.
    void Init(Region* region, const Coins& cost, OpenRegionWidget* openRegionWidget);
    // The price text: the localized "free" for a free offer, else the short coin text.
    void SetFreeLanguageText();
    // Pressable exactly when `state`; the coin icon is greyed otherwise (the pill takes
    // the button's opaque greyed tint).
    void SetState(bool state);
    void OnCoinsChange(const Coins& coins);
    // The press: pays the price and opens the region; nothing happens when short.
    void OnUnlockButtonClicked();
    void ShowVisuals();
    // Stops following the purse and the press (the button goes back to the pool).
    void ResetButton();

    const Coins& Cost() const { return _cost; }
    bool IsFree() const { return _cost.IsZero(); }
    static std::string FreeText();
    // Whether a shown button of `region` is drawn on its lock now (at any strength).
    static bool IsDrawnOnLockOf(const Region* region);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    // The coin and the price as one row centred in the pill.
    void LayOut();

    OpenRegionWidget* _openRegionWidget = nullptr;
    Coins _cost;
};

}  // namespace game
