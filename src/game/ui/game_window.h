#pragma once
// The in-game heads-up display, always underneath the other windows. It hosts the
// widgets that other parts of the game drive and is where they find each other: the
// route price tag, the station upgrade widget, the player data display, the rate-us
// panel, the boosters panel and the parent of the offline-income view.
//
// Each widget has a place in the window's layout (`places`): an object of its own,
// hidden until its widget is built on it. A widget's part of the game adds its
// component to that object and sets the matching field below.
#include "engine/component.h"
#include "game/ui/base_window.h"

namespace engine {
class GameObject;
struct PointerEventData;
}

namespace game {

class BoostersUI;
class BuyRoadWidget;
class Connector;
class PlayerDataWidget;
class RateUsWidget;
class UpgradeStationWidget;

class GameWindow : public engine::ComponentT<GameWindow, BaseWindow> {
public:
    BuyRoadWidget* buyRoadWidget = nullptr;                // the route price tag
    UpgradeStationWidget* upgradeStationWidget = nullptr;  // the station upgrade widget
    game::PlayerDataWidget* PlayerDataWidget = nullptr;    // purse, keys and level
    RateUsWidget* rateUsWidget = nullptr;
    engine::GameObject* offlineIncomeParent = nullptr;     // the offline-income view goes here
    game::BoostersUI* BoostersUI = nullptr;

    // Where the widgets sit in the layout (see above).
    struct Places {
        engine::GameObject* buyRoadWidget = nullptr;
        engine::GameObject* upgradeStationWidget = nullptr;
        engine::GameObject* rateUsWidget = nullptr;
        engine::GameObject* boostersUI = nullptr;
        engine::GameObject* mapPartsWidget = nullptr;  // area and region purchase buttons
        engine::GameObject* pathFindWidget = nullptr;  // the route hint
    } places;

    // The upgrade widget is open exactly while a station is remembered here.
    Connector* UpgradeConnector() const { return _lastUpgradeConnector; }
    // A tap on a station: opens the upgrade widget for a station with at least one
    // connection, unless it is already open for that very station; otherwise (a second
    // tap, a station without rails, none) closes it.
    void OnShowUpgradeStationWidget(Connector* connector);
    // Nothing when no station is remembered; otherwise forgets it and hides the widget.
    void CloseUpgradeStationWidget();
    // A finger going down on empty map (no collider under it) closes the upgrade
    // widget; a finger on the UI or on a station leaves it to them.
    void OnFingerDown(const engine::PointerEventData& finger);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Remembers the station and shows the upgrade widget's place.
    void OpenUpgradeStationWidget(Connector* connector);

    Connector* _lastAConnector = nullptr;  // the route the price tag shows
    Connector* _lastBConnector = nullptr;
    Connector* _lastUpgradeConnector = nullptr;
};

}  // namespace game
