/*
 * Holds a station's share of the network: its connections, rails, stage and train cursor, and
 * their link to the save. Init prepares the station from its saved row, or creates the row at
 * stage 1; connections and rails are added later, on each of the two stations separately. A newly
 * built rail is checked against the region, and the one that completes it earns a key. Upgrading
 * raises the stage, notifies listeners, saves, then runs the station kind's hook.
 */
#include "game/network/connector.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_controller.h"
#include "game/map/region.h"
#include "game/network/color_setter.h"
#include "game/network/connectors_container.h"
#include "game/network/rail.h"
#include "game/network/visual_station.h"
#include "game/persistence/user_db_manager.h"

namespace game {

engine::Event<game::Region*>& Connector::onKeyAdd() {
    static engine::Event<game::Region*> e;
    return e;
}

engine::Event<Connector*>& Connector::onStageIncreased() {
    static engine::Event<Connector*> e;
    return e;
}

engine::Event<>& Point::onTrainSpawn() {
    static engine::Event<> e;
    return e;
}

// Leaves out rails, connections, the cursor and the route search scratch, so a clone starts
// unlinked. The copied pointers still name the original's objects until RemapReferences runs.
Connector::Connector(const Connector& o)
    : DragControl(o),
      color(o.color),
      visualStation(o.visualStation),
      nearConnectors(o.nearConnectors),
      stage(o.stage),
      _area(o._area),
      _region(o._region) {}

void Connector::RemapReferences(const engine::CloneMap& m) {
    visualStation = m.Map(visualStation);
    _region = m.Map(_region);
    for (auto& n : nearConnectors) n._connector = m.Map(n._connector);
}

int Connector::ID() const {
    ConnectorsContainer* ids = ConnectorsContainer::Instance();
    return ids ? ids->GetConnectorId(this) : 0;
}

bool Connector::NearConnectorsContains(const Connector* connector) const {
    return std::any_of(nearConnectors.begin(), nearConnectors.end(),
                       [connector](const NearConnector& n) { return n._connector == connector; });
}

void Connector::Init() {
    Rails.clear();
    // Init may run more than once; removing first keeps a single tap handler.
    onPointerUp.Remove(this);
    onPointerUp.Add(this, [this] { ShowUpgradeThisStationWidget(); });
    SetSortingOrder();
    LoadData();
}

void Connector::SetSortingOrder() {
    if (visualStation) visualStation->CalculateSortingOrder(ColorIndex());
}

void Connector::LoadData() {
    const engine::Color tint = ColorSetter::GetColor(color);
    std::optional<ConnectorInfo> row;
    if (UserDBManager::userConnectors) row = UserDBManager::userConnectors->GetConnectorInfo(ID());
    if (row) {
        _index = row->buildIndex;
        stage = row->stage;
        // -1 marks a row without a station look. The new index goes into the local row as well,
        // because FastInit below is given that row.
        if (row->visualStationIndex == -1 && visualStation) {
            visualStation->ResetStationIndex();
            row->visualStationIndex = visualStation->StationIndex();
            SaveData();
        }
        if (visualStation) visualStation->FastInit(tint, *row);
    } else {
        stage = 1;
        if (visualStation) visualStation->Init(tint, 1);
        SaveData();
    }
}

// A station without connections writes build index 0 and keeps its cursor.
void Connector::SaveData() {
    // Saving moves the cursor on: the build index written is the next one.
    const int buildIndex = connections.empty() ? 0 : Index();
    if (!UserDBManager::userConnectors) {
        engine::Log::Warning("Station " + name() + " not saved: the save is not loaded");
        return;
    }
    UserDBManager::userConnectors->SaveConnector(
        {ID(), stage, buildIndex, visualStation ? visualStation->StationIndex() : -1});
}

int Connector::Index() {
    const int n = static_cast<int>(connections.size());
    // With 3 connections the cursor runs 0, 1, 2 and back to 0. With none it just counts up, since
    // a remainder by zero is not allowed.
    _index = n == 0 ? _index + 1 : (_index + 1) % n;
    return _index;
}

bool Connector::TryConnection(Connector* connector) {
    if (!connector || connector == this || connector->color != color) return false;
    if (std::find(connections.begin(), connections.end(), connector) != connections.end()) return false;
    connections.push_back(connector);
    StartRoutine(AddAfterFrame(connector));
    return true;
}

engine::Routine Connector::AddAfterFrame(Connector* connector) {
    co_await engine::NextFrame{};
    OnConnectorsAdd(connector);
}

void Connector::AddRail(Rail* rail) {
    // Taken before the rail is added, since only the step from incomplete to complete earns a key.
    // With rail counts 1, 1 and 0, a rail on the third station earns one; a later rail finds the
    // region complete and earns none.
    const bool wasConnected = _region && _region->IsAllPointsConnected();
    Rails.push_back(rail);
    if (!_region || wasConnected || !_region->IsAllPointsConnected()) return;
    // Without a game controller the key goes straight to the loaded user data.
    if (GameController* gc = GameController::Instance()) gc->SetKeys(gc->GetKeys() + 1);
    else if (UserDBManager::user) UserDBManager::user->AddKey(1);
    onKeyAdd().Raise(_region);
}

void Connector::ReturnRail(Rail* rail) { Rails.push_back(rail); }

bool Connector::TryGetConnectingRail(const Connector* to, Rail*& rail) const {
    for (Rail* r : Rails) {
        if ((r->startConnector == this && r->endConnector == to) ||
            (r->startConnector == to && r->endConnector == this)) {
            rail = r;
            return true;
        }
    }
    // Overwrites whatever the caller had in rail, so a failed search cannot leave an old one
    // behind.
    rail = nullptr;
    return false;
}

Rail* Connector::GetConnectingRail(const Connector* to) const {
    Rail* rail = nullptr;
    if (!TryGetConnectingRail(to, rail))
        engine::Log::Warning("Rail Of Connectors: From: " + name() + ", To: " + (to ? to->name() : std::string()) +
                             " is null");
    return rail;
}

void Connector::UpgradeConnector() {
    IncreaseStage();
    SaveData();
    OnConnectorUpgrade();
}

void Connector::IncreaseStage() {
    ++stage;
    if (visualStation) visualStation->SetStage(stage);
    // Listeners run before UpgradeConnector saves, but already see the new stage.
    onStageIncreased().Raise(this);
}

void Connector::ShowUpgradeThisStationWidget() {
    if (GameController* gc = GameController::Instance()) gc->ShowUpgradePointWidget(this);
}

void Connector::ResetConnector() {
    // The stage, the cursor and the saved row stay as they are.
    connections.clear();
    Rails.clear();
}

void Connector::OnDestroy() { onPointerUp.Remove(this); }

}  // namespace game
