/*
 * Keeps the lists of stations and rails and turns pairs of stations into rail objects, both for a
 * route the player pays for and for rails read back from the save. LoadConnections covers just the
 * stations listed when it runs, so area content has to be added before the map reports its start.
 * BuildRail and LoadRail both go through InstantiateRail, which lists the new rail, and both
 * recompute the income coefficient once the stations know of it. Building also writes to the save,
 * while loading reads from it. Drag events pass straight on to the rail drawing.
 */
#include "game/network/rail_builder.h"

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/core/coins.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/instance_cache.h"
#include "game/map/map.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/mask_creator.h"
#include "game/network/rail.h"
#include "game/network/rail_line.h"
#include "game/persistence/user_db_manager.h"

namespace game {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

engine::Event<>& RailBuilder::onRailBuildFX() {
    // A function-local static is constructed on the first call, so a subscriber that runs early in
    // another file still finds a live event.
    static engine::Event<> e;
    return e;
}

RailBuilder* RailBuilder::Instance() { return InstanceCache<RailBuilder>::Get(true); }

void RailBuilder::Awake() {
    _self = std::make_shared<RailBuilder*>(this);
    // Removing before adding leaves one subscription per event even if Awake runs again; a second
    // one would load the saved rails twice over.
    Map::onInitFinish().Remove(this);
    Map::onInitFinish().Add(this, [this] { Init(); });
    Map::onAreaContentAdd().Remove(this);
    Map::onAreaContentAdd().Add(this, [this](const std::vector<Connector*>& c, const std::vector<Rail*>& r) {
        AddConnectors(c);
        AddRails(r);
    });
    // The coefficient is built from the stages, so it goes stale as soon as one of them changes.
    Connector::onStageIncreased().Remove(this);
    Connector::onStageIncreased().Add(this, [this](Connector*) { RecalculatePointsCoefficient(); });
}

void RailBuilder::OnDestroy() {
    Map::onInitFinish().Remove(this);
    Map::onAreaContentAdd().Remove(this);
    Connector::onStageIncreased().Remove(this);
    // The stations may already be gone when the scene is torn down, so their drag
    // subscriptions are not touched: they find the builder's cell empty from now on.
    if (_self) *_self = nullptr;
    InstanceCache<RailBuilder>::Forget(this);
}

void RailBuilder::Init() { LoadConnections(); }

void RailBuilder::ListenToDrag(Connector* connector) {
    // A station can be handed in more than once; clearing its old handlers first keeps one drag
    // from being reported twice.
    StopListeningToDrag(connector);
    if (!_self) _self = std::make_shared<RailBuilder*>(this);
    // Each handler copies the shared pointer to the cell instead of capturing the builder, so the
    // cell lives as long as any handler does. The builder itself serves in Add and Remove only as
    // the key of the subscription.
    std::shared_ptr<RailBuilder*> cell = _self;
    connector->onBeginDrag.Add(this, [cell](DragControl* d) {
        if (*cell) (*cell)->RailBegin(d);
    });
    connector->onDrag.Add(this, [cell](engine::Vec3 p) {
        if (*cell) (*cell)->RailDrag(p);
    });
    connector->onEndDrag.Add(this, [cell](engine::Vec3 p) {
        if (*cell) (*cell)->RailEnd(p);
    });
}

void RailBuilder::StopListeningToDrag(Connector* connector) {
    connector->onBeginDrag.Remove(this);
    connector->onDrag.Remove(this);
    connector->onEndDrag.Remove(this);
}

// New stations are compared by address with those already listed. The drag subscription is made
// for each non-null station passed in, listed before or not, which ListenToDrag tolerates.
void RailBuilder::AddConnectors(const std::vector<Connector*>& newConnectors) {
    if (connectors.empty()) {
        connectors = newConnectors;
    } else {
        for (Connector* c : newConnectors)
            if (!Contains(connectors, c)) connectors.push_back(c);
    }
    for (Connector* c : newConnectors)
        if (c) ListenToDrag(c);
}

void RailBuilder::AddRails(const std::vector<Rail*>& newRails) {
    if (rails.empty()) {
        rails = newRails;
    } else {
        for (Rail* r : newRails)
            if (!Contains(rails, r)) rails.push_back(r);
    }
    for (Rail* r : newRails)
        if (r) r->Hide();
}

// The steps run in a fixed order: check the whole sum, pay, note the route's neighbours, build the
// rails, clear the notes. The route must hold no null station. An empty price list skips the
// payment and its event, but the loops below still run.
bool RailBuilder::BuildRailsQueue(std::vector<Connector*> route) {
    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Error("RailBuilder.BuildRailsQueue: no game controller");
        return false;
    }
    Coins total;
    for (const Coins& price : gc->roadPrices) total += price;
    // Paying entry by entry with too few coins would take some prices and skip others
    // while every rail got built: a purse that cannot cover the whole road buys nothing.
    if (gc->GetCoins() < total) {
        engine::Log::Warning("RailBuilder.BuildRailsQueue: the road costs " + total.ToString() + ", the purse holds " +
                             gc->GetCoins().ToString());
        return false;
    }
    if (!gc->roadPrices.empty()) {
        // Raised once for the whole road, not once per rail, and before the coins are taken. The
        // prices can then be removed one by one because their sum was checked above: with prices
        // 30 and 50, a purse of 70 has already been refused.
        RailBuildFX();
        for (const Coins& price : gc->roadPrices) gc->TryRemoveCoins(price);
    }

    // Starting at 1 makes a route of no or one station a no-op. For a route A, B, C the middle
    // station notes both A and C; these notes last only for the build, so no return may be placed
    // before the loop that clears them.
    for (size_t i = 1; i < route.size(); ++i) {
        route[i - 1]->connectingConnections.push_back(route[i]);
        route[i]->connectingConnections.push_back(route[i - 1]);
    }

    const RailsBuildingParametres& p = GameSettings::Instance().RailsBuildingParametres;
    const float frameTime = engine::Time::deltaTime();
    // The length of the rails laid so far, which sets how long the next one waits. With a build
    // speed of 2, a frame time of 0.02 and a distance factor of 1, rails of length 3, 4 and 5
    // start after 0, 0.12 and 0.28 seconds.
    float sum = 0;
    for (size_t i = 1; i < route.size(); ++i) {
        Connector* a = route[i - 1];
        Connector* b = route[i];
        // The second station is asked only when the first has accepted. A skipped pair adds
        // nothing to the sum, so the rails after it don't wait for a rail that isn't drawn.
        if (!a->TryConnection(b) || !b->TryConnection(a)) continue;
        Rail* rail = BuildRail(a, b);
        // Written before the reveal is started, so the save does not depend on the animation
        // reaching its end.
        SaveConnection(a, b, rail->CenterPosition().xy());
        rail->InitMasking(sum * p.railsBuildSpeed * frameTime);
        sum += rail->LineDistance() * p.railDistanceMultiply;
    }

    for (Connector* c : route) c->connectingConnections.clear();
    return true;
}

// Neither connects the stations nor saves the rail: callers do the first before this call and the
// second after it. The connection has to come first because the recount at the end skips stations
// without one.
Rail* RailBuilder::BuildRail(Connector* startConnector, Connector* endConnector) {
    Rail* rail = InstantiateRail(startConnector, endConnector);
    rail->Init(startConnector, endConnector, std::nullopt);
    startConnector->AddRail(rail);
    endConnector->AddRail(rail);
    RecalculatePointsCoefficient();
    return rail;
}

// Gives a copy of the template when there is one, otherwise a bare inactive object with a Rail on
// it. The rail is listed before it is drawn, so the caller must follow up with Init.
Rail* RailBuilder::InstantiateRail(Connector* from, Connector* to) {
    const std::string name = "Rail [" + from->name() + " - " + to->name() + "]";
    engine::GameObject* parent = railsParent ? railsParent : gameObject();
    Rail* rail = nullptr;
    if (railTemplate) {
        engine::GameObject* object = engine::GameObject::Instantiate(*railTemplate->gameObject(), parent);
        object->name = name;
        rail = object->GetComponent<Rail>();
    } else {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->SetActive(false);
        rail = object->AddComponent<Rail>();
    }
    rails.push_back(rail);
    return rail;
}

Rail* RailBuilder::BuildRailFromCheats(Connector* startConnector, Connector* endConnector) {
    startConnector->TryConnection(endConnector);
    endConnector->TryConnection(startConnector);
    Rail* rail = BuildRail(startConnector, endConnector);
    SaveConnection(startConnector, endConnector, rail->CenterPosition().xy());
    rail->MarkBuilded();
    return rail;
}

void RailBuilder::SaveConnection(Connector* beginConnector, Connector* endConnector, engine::Vec2 centerPoint) {
    if (!UserDBManager::userConnections) {
        engine::Log::Warning("RailBuilder.SaveConnection: the save is not loaded");
        return;
    }
    const int a = beginConnector->ID();
    const int b = endConnector->ID();
    // Ordering the ids gives a rail the same pair whichever end it was drawn from: 7 to 3 and 3 to
    // 7 are both saved as 3, 7.
    UserDBManager::userConnections->SaveConnection({std::min(a, b), std::max(a, b), centerPoint});
}

void RailBuilder::LoadConnections() {
    if (!UserDBManager::userConnections) {
        engine::Log::Warning("RailBuilder.LoadConnections: the save is not loaded");
        return;
    }
    ConnectorsContainer* ids = ConnectorsContainer::Instance();
    // Walks a copy, so a change to the station list during loading cannot upset the loop.
    const std::vector<Connector*> stations = connectors;
    for (Connector* station : stations) {
        for (const Connection& row : UserDBManager::userConnections->GetConnections(station->ID())) {
            Connector* other = ids ? ids->GetConnector(row.secondID) : nullptr;
            if (!other) {
                engine::Log::Warning("RailBuilder.LoadConnections: no station " + std::to_string(row.secondID) +
                                     " for the rail from " + std::to_string(row.firstID));
                continue;
            }
            Rail* existing = nullptr;
            // Asked before the two are connected, so a row met a second time draws no second rail.
            // Here, as with an unknown station, only that row is skipped and the rest still load.
            if (station->TryGetConnectingRail(other, existing)) {
                engine::Log::Warning("RailBuilder.LoadConnections: the rail " + std::to_string(row.firstID) + " - " +
                                     std::to_string(row.secondID) + " is saved twice");
                continue;
            }
            other->TryConnection(station);
            station->TryConnection(other);
            LoadRail(station, other, {row.centerPoint.x, row.centerPoint.y, 0});
        }
    }
}

// Uses the saved bend instead of computing one, while the ends come from where the stations stand
// now. No reveal is started, so the rail has to be marked as built here.
Rail* RailBuilder::LoadRail(Connector* startConnector, Connector* endConnector, engine::Vec3 centerPoint) {
    Rail* rail = InstantiateRail(startConnector, endConnector);
    rail->Init(startConnector, endConnector,
               LinesPoints(startConnector->gameObject()->position(), centerPoint,
                           endConnector->gameObject()->position()));
    rail->MarkBuilded();
    startConnector->ReturnRail(rail);
    endConnector->ReturnRail(rail);
    RecalculatePointsCoefficient();
    return rail;
}

void RailBuilder::RecalculatePointsCoefficient() {
    // The stages of every connected station over the number of connected Stations: each
    // upgrade, of a Point or of a Station, raises what every train earns. (Dividing by the
    // Stations' stages instead would make a paid Station upgrade lower everyone's income.)
    int total = 0;
    int mains = 0;
    for (const Connector* c : connectors) {
        if (!c || c->IsConnectionsNullOrEmprty()) continue;
        total += c->stage;
        if (dynamic_cast<const Station*>(c)) ++mains;
    }
    // With connected Stations at stages 2 and 3 and a connected Point at stage 1 this gives 6 / 2
    // = 3, and raising the Point to stage 2 gives 3.5. The test for zero avoids a division by zero
    // when only Points are connected.
    _pointsCoefficient = mains == 0 ? 1.f : static_cast<float>(total) / static_cast<float>(mains);
}

void RailBuilder::RailBuildFX() { onRailBuildFX().Raise(); }

// Handlers and reveals are stopped while the lists still lead to them; the lists are emptied last.
void RailBuilder::NewGameClear() {
    for (Connector* c : connectors) StopListeningToDrag(c);
    MaskCreator* creator = MaskCreator::Running();
    for (Rail* r : rails) {
        if (!r) continue;
        if (creator && r->Line()) creator->StopMasking(r->Line());
        engine::GameObject::Destroy(r->gameObject());
    }
    connectors.clear();
    rails.clear();
    _pointsCoefficient = 0;
}

void RailBuilder::RailBegin(DragControl* dragObject) {
    // Without a rail drawing the drag is simply ignored, here and in the three calls below.
    if (railDrawing) railDrawing->RailBegin(dragObject);
}

void RailBuilder::RailDrag(engine::Vec3 point) {
    if (railDrawing) railDrawing->RailDrag(point);
}

void RailBuilder::RailEnd(engine::Vec3 point) {
    if (railDrawing) railDrawing->RailEnd(point);
}

void RailBuilder::ResetVisuals() {
    if (railDrawing) railDrawing->ResetVisuals();
}

void RailBuilder::RemapReferences(const engine::CloneMap& m) {
    railTemplate = m.Map(railTemplate);
    railsParent = m.Map(railsParent);
    for (auto*& r : rails) r = m.Map(r);
}

}  // namespace game
