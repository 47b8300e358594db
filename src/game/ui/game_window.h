#pragma once
// The in-game heads-up display, always underneath the other windows. It hosts the
// widgets that other parts of the game drive and is where they find each other: the
// route price tag, the station upgrade widget, the player data display, the rate-us
// panel, the boosters panel and the parent of the offline-income view.
//
// Each widget has a place in the window's layout (`places`): an object of its own that
// its widget is built on (or in). The scene sets the matching field below; a widget
// that is missing is simply not shown.
//
// The window turns the game's requests into the widgets' moves: a dragged route is
// priced for the price tag (RoutePricing), a tap on a station opens or closes the
// upgrade widget (UpgradeStationRules), a finger on empty map closes it.
#include <vector>

#include "engine/component.h"
#include "game/network/route_pricing.h"
#include "game/network/upgrade_station_rules.h"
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

    // Prices a dragged route (start first) and shows or closes the price tag; none, or
    // fewer than two stations, closes it.
    void OnShowBuyRoadWidget(const std::vector<Connector*>* connectors);
    // Empties the price list, forgets the route and hides the tag.
    void CloseWidget();
    Connector* LastAConnector() const { return _routePricing.LastAConnector(); }
    Connector* LastBConnector() const { return _routePricing.LastBConnector(); }

    // The station the upgrade widget was last opened for (none once closed).
    Connector* UpgradeConnector() const { return _upgradeRules.LastConnector(); }
    // A tap on a station: opens the upgrade widget over a station with at least one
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
    // The first and last station of the priced route live here, and the station of the
    // open upgrade widget in the rules.
    RoutePricing _routePricing;
    UpgradeStationRules _upgradeRules;
};

}  // namespace game
