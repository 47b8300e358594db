#pragma once
// The owner of the network: the stations the player may drag from, every rail, the
// building of a found route (paying its prices, connecting, drawing, saving and
// revealing each missing rail), the restoring of the saved rails once the map has
// started, and the income coefficient all trains share.
//
// The stations and rails of an area arrive through Map::onAreaContentAdd; the saved
// rails are restored on Map::onInitFinish; a station's stage change recomputes the
// coefficient. The drag events of every station go to the rail drawing (RailDrawing).
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class Connector;
class DragControl;
class Rail;
class Train;

// What happens while a finger drags from a station: the candidate line, the route
// preview and, on release, the build. RailBuilder hands it the stations' drag events.
class RailDrawing {
public:
    virtual ~RailDrawing() = default;
    virtual void RailBegin(DragControl* dragObject) = 0;
    virtual void RailDrag(engine::Vec3 point) = 0;
    virtual void RailEnd(engine::Vec3 point) = 0;
    // Drops the drawing state without ending the drag.
    virtual void ResetVisuals() = 0;
};

class RailBuilder : public engine::ComponentT<RailBuilder> {
public:
    // A build is paid: the sound and vibration of a new rail listen here.
    static engine::Event<>& onRailBuildFX();

    std::vector<Rail*> rails;            // in order of creation
    std::vector<Connector*> connectors;  // in order of addition
    Rail* railTemplate = nullptr;        // a hidden rail, copied for each new rail
    engine::GameObject* railsParent = nullptr;
    Train* trainTemplate = nullptr;
    RailDrawing* railDrawing = nullptr;

    // The first builder in the loaded scenes, inactive ones included; cached.
    static RailBuilder* Instance();

    Train* TrainTemplate() const { return trainTemplate; }

    // Restores the saved rails (the map has finished starting up).
    void Init();
    void AddConnectors(const std::vector<Connector*>& newConnectors);
    void AddRails(const std::vector<Rail*>& newRails);

    // Builds a found route (stations in route order). The prices of its missing rails,
    // GameController::roadPrices, are paid entry by entry; then every consecutive pair
    // not yet connected gets its rail, saved and revealed after the rails before it.
    // Nothing is paid or built (false) when the purse does not cover the prices.
    bool BuildRailsQueue(std::vector<Connector*> route);
    Rail* BuildRail(Connector* startConnector, Connector* endConnector);
    Rail* InstantiateRail(Connector* from, Connector* to);
    // The developer panel's build: connected both ways, saved and shown at once.
    Rail* BuildRailFromCheats(Connector* startConnector, Connector* endConnector);

    // Saves a rail: the smaller station id first, then the larger, then the bend.
    void SaveConnection(Connector* beginConnector, Connector* endConnector, engine::Vec2 centerPoint);
    void LoadConnections();
    Rail* LoadRail(Connector* startConnector, Connector* endConnector, engine::Vec3 centerPoint);

    // Over the connected stations: the sum of all stages over the number of Stations
    // (1 when there is no connected Station).
    void RecalculatePointsCoefficient();
    // The income coefficient, never below 1.
    float PointsCoefficient() const { return _pointsCoefficient > 1.f ? _pointsCoefficient : 1.f; }

    void RailBuildFX();
    // A new game: no stations, no rails, coefficient 0 (read as 1).
    void NewGameClear();

    // The stations' drag events, handed to the rail drawing.
    void RailBegin(DragControl* dragObject);
    void RailDrag(engine::Vec3 point);
    void RailEnd(engine::Vec3 point);
    void ResetVisuals();

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    void ListenToDrag(Connector* connector);
    void StopListeningToDrag(Connector* connector);

    float _pointsCoefficient = 0;
    // The stations' drag handlers reach the builder through this cell, so a station
    // that outlives the builder calls nothing: the builder empties it when it goes.
    std::shared_ptr<RailBuilder*> _self;
};

}  // namespace game
