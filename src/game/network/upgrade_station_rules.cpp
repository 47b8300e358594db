/*
 * Turns a station tap into opening or closing the widget and remembers the station it was last
 * opened for.
 */
#include "game/network/upgrade_station_rules.h"

#include "game/core/game_controller.h"
#include "game/network/connector.h"
#include "game/network/upgrade_station_widget.h"

namespace game {

bool UpgradeStationRules::ShouldOpen(const Connector* station, const Connector* last, bool widgetShown) {
    // The widget can hide itself without clearing the last station, so a repeated tap still opens
    // it when hidden.
    return station && !station->IsConnectionsNullOrEmprty() && (station != last || !widgetShown);
}

void UpgradeStationRules::OnShowUpgradeStation(Connector* station) {
    if (!widget || !ShouldOpen(station, _lastUpgradeConnector, widget->IsShown())) {
        Close();
        return;
    }
    _lastUpgradeConnector = station;
    // Placed before Init shows it.
    widget->MoveTo(station);
    GameController* gc = GameController::Instance();
    widget->Init(gc ? gc->GetCoins() : Coins(0), station);
}

void UpgradeStationRules::Close() {
    _lastUpgradeConnector = nullptr;
    if (widget) widget->Hide();
}

}  // namespace game
