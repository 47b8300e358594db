/*
 * Prices the rails a dragged route still lacks and shows their sum on the tag at its last station.
 * The price list is kept in the game controller, while this class remembers only the two end
 * stations, to recognise a route it has already priced. Every path that closes the tag goes
 * through CloseWidget, so list, remembered ends and tag are reset together.
 */
#include "game/network/route_pricing.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/upgrade_cost_calculator.h"
#include "game/map/region.h"
#include "game/network/buy_road_widget.h"
#include "game/network/connector.h"

namespace game {

namespace {

bool Contains(const std::vector<Connector*>& list, const Connector* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// A station without a region counts as open index 0.
int OpenIndexOf(const Connector* c) { return c->Region() ? c->Region()->OpenIndex() : 0; }

}  // namespace

Coins RoutePricing::RailPrice(const Connector* p, const Connector* q, const UpgradeCostCalculator& calculator) {
    // The dearer index decides: between regions opened 2nd and 4th by index, 4 is used whichever
    // end comes first.
    const int regIndex = std::max(OpenIndexOf(p), OpenIndexOf(q));
    const float distance = engine::Vec3::Distance(p->gameObject()->position(), q->gameObject()->position());
    return calculator.GetRoadBuildCost(regIndex, distance);
}

std::vector<Coins> RoutePricing::MissingRailPrices(const std::vector<Connector*>& route,
                                                   const UpgradeCostCalculator& calculator) {
    std::vector<Coins> prices;
    // Written as i + 1 < size because size - 1 would wrap around for an empty route.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Connector* p = route[i];
        const Connector* q = route[i + 1];
        if (!p || !q) continue;
        // Only p's lists are consulted, so a rail counts as built or under way when it is entered
        // on p's side.
        if (Contains(p->connections, q) || Contains(p->connectingConnections, q)) continue;
        prices.push_back(RailPrice(p, q, calculator));
    }
    return prices;
}

GameController* RoutePricing::Controller() const {
    return gameController ? gameController : GameController::Instance();
}

void RoutePricing::OnShowBuyRoadWidget(const std::vector<Connector*>* connectors) {
    if (!connectors || connectors->size() < 2) {
        CloseWidget();
        return;
    }
    Connector* a = connectors->front();
    Connector* z = connectors->back();
    if (!a || !z) return;
    // Repeated calls while the finger rests on the same station stop here, leaving the list and
    // the tag as they are.
    if (a == _lastAConnector && z == _lastBConnector) return;
    GameController* gc = Controller();
    if (!gc) return;

    // Remembered only once a controller is known; otherwise a call made without one would block
    // the later attempt for the same route.
    _lastAConnector = a;
    _lastBConnector = z;
    if (buyRoadWidget) buyRoadWidget->SetPosition(z->gameObject()->position());

    // The list belongs to the route shown now: the prices of an earlier route that was
    // not closed must not be paid with this one.
    gc->roadPrices = MissingRailPrices(*connectors, gc->UpgradeCostCalculator);
    Coins total;
    for (const Coins& p : gc->roadPrices) total += p;
    if (total > Coins(0)) {
        if (buyRoadWidget) buyRoadWidget->Init(total, gc->GetCoins());
    } else {
        // Nothing left to pay for. Closing also forgets the ends, so the same route is priced
        // afresh next time.
        CloseWidget();
    }
}

void RoutePricing::CloseWidget() {
    if (GameController* gc = Controller()) gc->roadPrices.clear();
    _lastAConnector = nullptr;
    _lastBConnector = nullptr;
    if (buyRoadWidget) buyRoadWidget->Hide();
}

}  // namespace game
