/*
 * Connects game-wide requests and finger presses to two helper objects, one for road prices and
 * one for the station upgrade widget. The subscriptions last from OnEnable to OnDisable and are
 * keyed by the window's address. The route and the station currently shown are remembered in the
 * helpers, so the window itself only forwards calls and answers queries from them.
 */
#include "game/ui/game_window.h"

#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "game/core/game_controller.h"
#include "game/network/connector.h"
#include "game/network/upgrade_station_widget.h"

namespace game {

void GameWindow::OnEnable() {
    engine::InputSystem& input = engine::InputSystem::Get();
    // Each Remove before an Add keeps a single subscription per event if OnEnable runs twice in a
    // row. A doubled station handler would treat one tap as two and close the widget it had just
    // opened.
    input.onFingerDown.Remove(this);
    input.onFingerDown.Add(this, [this](const engine::PointerEventData& f) { OnFingerDown(f); });
    GameController::onShowUpgradeStation().Remove(this);
    GameController::onShowUpgradeStation().Add(this, [this](Connector* c) { OnShowUpgradeStationWidget(c); });
    GameController::onShowBuyRoad().Remove(this);
    GameController::onShowBuyRoad().Add(
        this, [this](const std::vector<Connector*>* route) { OnShowBuyRoadWidget(route); });
}

void GameWindow::OnDisable() {
    // The input system may already be gone when the window is disabled, so it is looked up with a
    // null check.
    if (engine::InputSystem* input = engine::InputSystem::GetIfExists()) input->onFingerDown.Remove(this);
    GameController::onShowUpgradeStation().Remove(this);
    GameController::onShowBuyRoad().Remove(this);
}

void GameWindow::OnShowBuyRoadWidget(const std::vector<Connector*>* connectors) {
    // The helper holds its own widget pointer, which RemapReferences does not touch. Copying the
    // public field in before the call makes a reassigned or remapped widget take effect.
    _routePricing.buyRoadWidget = buyRoadWidget;
    _routePricing.OnShowBuyRoadWidget(connectors);
}

void GameWindow::CloseWidget() {
    _routePricing.buyRoadWidget = buyRoadWidget;
    _routePricing.CloseWidget();
}

void GameWindow::OnShowUpgradeStationWidget(Connector* connector) {
    _upgradeRules.widget = upgradeStationWidget;
    _upgradeRules.OnShowUpgradeStation(connector);
}

void GameWindow::CloseUpgradeStationWidget() {
    // Each press on empty map ends up here, so with no station remembered the helper is left
    // alone.
    if (!_upgradeRules.LastConnector()) return;
    _upgradeRules.widget = upgradeStationWidget;
    _upgradeRules.Close();
}

void GameWindow::OnFingerDown(const engine::PointerEventData& finger) {
    // A press on the UI is not a tap on the map: the upgrade widget's own button would
    // otherwise close the widget before it could be clicked.
    engine::InputSystem* input = engine::InputSystem::GetIfExists();
    if (input && input->IsPointerOverUI(finger.pointerId)) return;
    // The input system has put the finger on the map plane through the main camera.
    if (!engine::Physics2D::OverlapPoint(finger.worldPosition.xy())) CloseUpgradeStationWidget();
}

void GameWindow::RemapReferences(const engine::CloneMap& map) {
    buyRoadWidget = map.Map(buyRoadWidget);
    upgradeStationWidget = map.Map(upgradeStationWidget);
    PlayerDataWidget = map.Map(PlayerDataWidget);
    rateUsWidget = map.Map(rateUsWidget);
    offlineIncomeParent = map.Map(offlineIncomeParent);
    BoostersUI = map.Map(BoostersUI);
    // The list holds the addresses of the fields, so the assignment through p changes the fields
    // themselves and not copies of them.
    for (engine::GameObject** p : {&places.buyRoadWidget, &places.upgradeStationWidget, &places.rateUsWidget,
                                   &places.boostersUI, &places.mapPartsWidget, &places.pathFindWidget})
        *p = map.Map(*p);
}

}  // namespace game
