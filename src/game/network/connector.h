#pragma once
// A station of the metro network: a node laid out on the map in one region and one
// area, with a line colour and the neighbours a rail from it may lead to. At run time
// it holds the stations joined to it, the rails that end at it, its upgrade stage and
// the cursor trains use to pick their next rail.
//
// Calling order: an area hides its stations when it initialises; a region calls Init
// and shows them when it opens or is restored; a new rail first calls TryConnection on
// both of its stations, then AddRail (built now) or ReturnRail (restored) on both.
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "game/core/game_settings.h"
#include "game/network/connector_color.h"
#include "game/network/drag_control.h"

namespace game {

class Connector;
class Rail;
class Region;
class Train;
class VisualStation;

// A neighbour a rail may lead to, and the factor on that rail's line colour.
struct NearConnector {
    game::Connector* _connector = nullptr;
    float _railColorCoefficient = 1;
    game::Connector* Connector() const { return _connector; }
    float RailColorCoefficient() const { return _railColorCoefficient; }
};

class Connector : public DragControl {
public:
    // Raised when a rail makes every station of a region connected (the region's key).
    static engine::Event<game::Region*>& onKeyAdd();

    ConnectorColor color = ConnectorColor::Green;
    VisualStation* visualStation = nullptr;
    std::vector<NearConnector> nearConnectors;
    std::vector<Rail*> Rails;
    std::vector<Connector*> connections;
    std::vector<Connector*> connectingConnections;  // rails the build in progress lays
    int stage = 1;
    // Scratch of the route search.
    Connector* Previous = nullptr;
    float Distance = 0;

    // Makes the station ready: rail list, tap handling, drawing order, saved stage.
    void Init();

    int ID() const;
    ConnectorColor Color() const { return color; }
    int ColorIndex() const { return ConnectorColorIndex(color); }
    AreaName Area() const { return _area; }
    void SetArea(AreaName area) { _area = area; }
    game::Region* Region() const { return _region; }
    void SetRegion(game::Region* region) { _region = region; }
    int RailsCount() const { return static_cast<int>(Rails.size()); }
    bool IsLast() const { return connections.size() == 1; }
    bool IsConnectionsNullOrEmprty() const { return connections.empty(); }
    std::vector<NearConnector> NearConnectors() const { return nearConnectors; }
    bool NearConnectorsContains(const Connector* connector) const;

    // Records a connection towards `connector`: false (nothing changed) for this station
    // itself, another colour or a station already joined. One frame later the station's
    // OnConnectorsAdd hook runs.
    bool TryConnection(Connector* connector);
    // A rail built now; the rail that makes the region fully connected earns its key.
    void AddRail(Rail* rail);
    // A rail restored from the save: no key.
    void ReturnRail(Rail* rail);
    // The first rail between this station and `to`, whichever way it was built;
    // nullptr (with a warning) when there is none.
    Rail* GetConnectingRail(const Connector* to) const;
    // The same search without the warning.
    bool TryGetConnectingRail(const Connector* to, Rail*& rail) const;

    // Advances the trains' cursor over the connections and returns it.
    int Index();
    int CurrentIndex() const { return _index; }
    void LoadData();
    void SaveData();

    void UpgradeConnector();
    void IncreaseStage();
    void ShowUpgradeThisStationWidget();
    // Forgets every connection and rail (new game).
    void ResetConnector();
    void SetSortingOrder();

    // Hooks for the station kinds: after an upgrade, and one frame after a connection.
    virtual void OnConnectorUpgrade() {}
    virtual void OnConnectorsAdd(Connector*) {}

    // Called once the upgrade has changed the stage (the income coefficient of all
    // trains listens here).
    static engine::Event<Connector*>& onStageIncreased();

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

protected:
    Connector() = default;
    Connector(const Connector& o);

private:
    engine::Routine AddAfterFrame(Connector* connector);

    AreaName _area = AreaName::Manhattan;
    game::Region* _region = nullptr;
    int _index = 0;
};

// A station that owns a train, spawned at its first connection.
class Point : public engine::ComponentT<Point, Connector> {
public:
    Train* _train = nullptr;
    // Raised after each train spawn.
    static engine::Event<>& onTrainSpawn();

    // One frame after a connection: the point's train, when it has none yet.
    void OnConnectorsAdd(Connector* connector) override;
    // The stage was raised: so is the train's.
    void OnConnectorUpgrade() override;
    // Makes the point's train from the rail builder's template, at the point's stage,
    // and registers it; nothing when the point already has one.
    void TrySpawnTrain();
};

// A station without a train; its stage weighs in the income of every train.
class Station : public engine::ComponentT<Station, Connector> {};

}  // namespace game
