#pragma once
// Pricing of a dragged route for the game window: every rail the route still lacks is
// priced into GameController::roadPrices, in route order, and the price tag over the
// route's last station shows the total. Rail building later pays exactly those entries.
//
// The game window forwards GameController::onShowBuyRoad here (OnShowBuyRoadWidget)
// while it is enabled.
#include <vector>

#include "game/core/coins.h"

namespace game {

class BuyRoadWidget;
class Connector;
class GameController;
class UpgradeCostCalculator;

class RoutePricing {
public:
    BuyRoadWidget* buyRoadWidget = nullptr;
    // The controller whose purse and price list are used; GameController::Instance()
    // when unset.
    GameController* gameController = nullptr;

    // One rail from p to q: GetRoadBuildCost of the larger open index of their regions
    // and their straight distance.
    static Coins RailPrice(const Connector* p, const Connector* q, const UpgradeCostCalculator& calculator);
    // The prices of the route's rails that are neither built nor being built, in order.
    static std::vector<Coins> MissingRailPrices(const std::vector<Connector*>& route,
                                                const UpgradeCostCalculator& calculator);

    // Prices a route (start first) and shows or closes the tag; a route of fewer than
    // two stations, or none, closes it. The route priced last is not priced again.
    void OnShowBuyRoadWidget(const std::vector<Connector*>* connectors);
    // Empties the price list, forgets the route and hides the tag.
    void CloseWidget();

    Connector* LastAConnector() const { return _lastAConnector; }
    Connector* LastBConnector() const { return _lastBConnector; }

private:
    GameController* Controller() const;

    Connector* _lastAConnector = nullptr;
    Connector* _lastBConnector = nullptr;
};

}  // namespace game
