#pragma once
// The small panel a tap opens over a connected station: its stage ("2/3"), what the
// next stage brings ("150%" more train income for a Point, "x2" weight in the network
// income for a Station) and the price. The button pays the price; when the coins fall
// short it is greyed, or, with a second region open, outside the tutorial and with a
// video ready, it offers the upgrade for a rewarded video. At the last stage the panel
// shows "fully upgraded" instead of the button.
//
// The game window decides when it opens and closes (UpgradeStationRules); the widget
// hides itself after its button, and as soon as the map moves under it.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/world/renderer2d.h"
#include "game/core/coins.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace game {

class Connector;

class UpgradeStationWidget : public engine::ComponentT<UpgradeStationWidget> {
public:
    // The button's object is named after what it does now (scripts press it by name).
    static constexpr const char* kPayButtonName = "UpgradeStationButton";
    static constexpr const char* kVideoButtonName = "UpgradeStationVideoButton";
    static constexpr const char* kCloseButtonName = "UpgradeStationClose";

    bool confirm = false;  // the coins cover the price
    Coins price;           // of the next stage of the station
    engine::GameObject* trainImage = nullptr;  // beside the effect of a Station
    engine::GameObject* coinImage = nullptr;   // beside the effect of a Point
    engine::GameObject* handPointTransform = nullptr;  // where the tutorial hand points
    engine::Text* trainsCount = nullptr;   // "x{0}" or "{0}%"
    engine::Text* priceText = nullptr;
    engine::Text* freeText = nullptr;
    engine::Text* upgradeCount = nullptr;  // "{0}/3"
    engine::Text* tmpMaxGrade = nullptr;   // in place of the button at the last stage
    engine::Material grayMat = engine::Material::Grey;
    std::vector<engine::Image*> grayObjects;  // greyed while the price is out of reach
    engine::Button* button = nullptr;
    engine::Button* closeButton = nullptr;  // hides the widget
    engine::Color payBtnBG{0.24f, 0.67f, 0.36f, 1};  // the button's background when paying
    engine::Color freeBtnBG{0.36f, 0.43f, 0.88f, 1};  // and when playing a video
    engine::Image* coinImg = nullptr;  // coin icon of a paid upgrade
    engine::Image* adImg = nullptr;    // video icon of a free one
    bool isFreeUpgradable = false;     // the button plays a video instead of taking coins

    // Whether the tutorial runs (none: it does not); set by whoever places the widget.
    // Videos come from AdsManager::Instance() (none: no video is ever ready).
    std::function<bool()> isTutorial;

    // Where the tutorial hand points.
    engine::Vec3 HandPoint() const;
    Connector* CurrentConnector() const { return _connector; }
    bool IsShown() const;

    // Opens the widget for a station with the player's coins.
    void Init(const Coins& coinsCount, Connector* connector);
    void SetTrainsCount(Connector* connector);
    void UpdateState();
    void SetPayUpgradeState();
    void SetFreeUpgradeState();
    // Listens to the purse while shown; the price stays as it was at opening.
    void OnCoinsChange(const Coins& count, const Coins& delta, engine::Vec3 position);
    void OnUpgradeButtonClicked();

    // Puts the widget over the station on screen (the window does this before Init).
    void MoveTo(const Connector* station);
    void Hide();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool AnchorOver(const Connector* station, engine::Vec2& out) const;
    void Unsubscribe();

    Coins _coinsCount;
    engine::Vec3 _startPosition;
    Connector* _connector = nullptr;
};

// The price of the next stage of a station (its stage and its region's open index).
Coins GetConnectorUpgradeCost(const Connector* connector);

// The widget, hidden, under `uiParent` (a screen canvas or an object in one).
UpgradeStationWidget* BuildUpgradeStationWidget(engine::GameObject* uiParent);

}  // namespace game
