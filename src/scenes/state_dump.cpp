/*
 * Gathers the state of the running game into one JSON object and writes it to a file for play
 * scripts. WriteStateDump opens the file and calls DumpState, which fills in the engine, language
 * and player fields and then passes the same object through DumpMap, DumpRails and DumpGrowth.
 * These read the game's shared instances and add their own keys. Missing instances are tolerated:
 * lists stay empty and single values fall back to a default or null, so a dump can be taken in
 * either scene.
 */
#include "scenes/state_dump.h"

#include <cmath>
#include <algorithm>
#include <fstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/boosters/booster.h"
#include "game/boosters/boosters_ui.h"
#include "game/core/game_controller.h"
#include "game/localization/locale_service.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/map_parts_widget.h"
#include "game/map/open_region_widget.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/persistence/user_db_manager.h"
#include "game/trains/trains_parent.h"
#include "game/ui/window_manager.h"

namespace scenes {
namespace {

// Map coordinates as the content writes them, without float noise (1.24, not 1.2400000095).
double Coord(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
// Each coordinate is rounded to four decimals, so 0.33333 is written as 0.3333. Coord returns a
// double on purpose: turned back into a float, the value would bring the noise back.
nlohmann::json Point2(engine::Vec2 p) { return nlohmann::json::array({Coord(p.x), Coord(p.y)}); }

// The area a map object lies in, by its place in the map's tree.
nlohmann::json AreaOf(const engine::GameObject* o) {
    // The nearest Area on the object or above it decides; an object outside an area gives JSON
    // null, not an empty name.
    const game::Area* area = o ? o->GetComponentInParent<game::Area>() : nullptr;
    return area ? nlohmann::json(game::AreaNameText(area->name)) : nlohmann::json(nullptr);
}

void DumpMap(nlohmann::json& j) {
    // The three lists are created before the map is looked up, so a reader finds the keys even in
    // the loader scene, where they are empty.
    j["areas"] = nlohmann::json::array();
    j["regions"] = nlohmann::json::array();
    j["stations"] = nlohmann::json::array();
    game::Map* map = game::Map::Instance();
    if (!map) return;
    for (const game::Area* a : map->areas)
        j["areas"].push_back({{"name", game::AreaNameText(a->name)}, {"state", game::AreaStateName(a->state)}});

    if (game::RegionsContainer* regions = game::RegionsContainer::Instance())
        for (const game::RegionID& r : regions->regionIDs) {
            // An entry in the container may have no region object behind it; such an id is left
            // out of the dump.
            if (!r.region) continue;
            // The JSON library turns a braced list into an object only if each element is a pair
            // that starts with a string. One element of another shape would make the whole entry
            // an array.
            j["regions"].push_back({{"id", r.ID},
                                    {"name", r.region->gameObject()->name},
                                    {"area", AreaOf(r.region->gameObject())},
                                    {"state", game::RegionStateName(r.region->State())},
                                    {"openIndex", r.region->OpenIndex()},
                                    {"lockPosition", Point2(r.region->LockPosition().xy())}});
        }

    game::ConnectorsContainer* stations = game::ConnectorsContainer::Instance();
    if (!stations) return;
    auto idOf = [stations](const game::Connector* c) { return stations->GetConnectorId(c); };
    for (const game::ConnectorID& s : stations->connectorIDs) {
        const game::Connector* c = s.connector;
        if (!c) continue;
        const engine::GameObject* o = c->gameObject();
        // The region set on the station wins. Without one, the region above it in the scene tree
        // is taken, and if there is none either, the id is written as 0.
        const game::Region* region = c->Region() ? c->Region() : o->GetComponentInParent<game::Region>();
        engine::Vec3 p = o->position();
        nlohmann::json connections = nlohmann::json::array(), near = nlohmann::json::array();
        // Neighbours are written as station ids, the same ids that stand under "id" in this list,
        // so a reader can follow the links between stations.
        for (const game::Connector* other : c->connections) connections.push_back(idOf(other));
        for (const game::NearConnector& n : c->nearConnectors) near.push_back(idOf(n.Connector()));
        // The kind comes from the object's actual type: a connector that is not a Point is written
        // as "Station". Inactive stations are listed too, with "active" set to false.
        j["stations"].push_back({{"id", s.ID},
                                 {"name", o->name},
                                 {"region", region ? region->ID() : 0},
                                 {"area", AreaOf(o)},
                                 {"kind", dynamic_cast<const game::Point*>(c) ? "Point" : "Station"},
                                 {"color", game::ConnectorColorName(c->color)},
                                 {"position", nlohmann::json::array({Coord(p.x), Coord(p.y), Coord(p.z)})},
                                 {"active", o->activeInHierarchy()},
                                 {"stage", c->stage},
                                 {"connections", connections},
                                 {"near", near}});
    }
}

// Every rail in order of creation, the shared income coefficient and the prices of the
// route the price tag shows.
void DumpRails(nlohmann::json& j) {
    j["rails"] = nlohmann::json::array();
    // Written when there is no rail builder; otherwise the builder's own coefficient replaces it
    // below.
    j["pointsCoefficient"] = 1.0;
    j["roadPrices"] = nlohmann::json::array();
    // Read before the builder is looked up, because the prices belong to the controller and would
    // be lost by the early return.
    if (game::GameController* gc = game::GameController::Instance())
        for (const game::Coins& price : gc->roadPrices) j["roadPrices"].push_back(price.ToString());
    game::RailBuilder* builder = game::RailBuilder::Instance();
    if (!builder) return;
    j["pointsCoefficient"] = builder->PointsCoefficient();
    game::ConnectorsContainer* stations = game::ConnectorsContainer::Instance();
    // Gives 0 for a missing end or a missing container, so a rail with one unknown end still
    // appears in the list.
    auto idOf = [stations](const game::Connector* c) { return c && stations ? stations->GetConnectorId(c) : 0; };
    for (const game::Rail* r : builder->rails) {
        if (!r) continue;
        // As the save keeps them: the smaller station id first.
        int a = idOf(r->startConnector), b = idOf(r->endConnector);
        // A rail drawn from station 7 to station 3 is written as first 3, second 7, so the
        // direction of drawing does not show. With an end that has no id, the 0 comes first: ends
        // 5 and 0 give first 0, second 5.
        j["rails"].push_back({{"first", std::min(a, b)},
                              {"second", std::max(a, b)},
                              {"center", Point2(r->CenterPosition().xy())},
                              {"built", r->IsBuilded()}});
    }
}

// Trains, boosters, what is offered for purchase and the open windows.
void DumpGrowth(nlohmann::json& j) {
    j["trains"] = nlohmann::json::array();
    if (game::TrainsParent* trains = game::TrainsParent::Instance())
        for (const auto& t : trains->TrainsInfo())
            j["trains"].push_back({{"name", t.name}, {"stage", t.stage}, {"current", t.current}, {"target", t.target}});
    j["boosters"] = nlohmann::json::array();
    if (game::BoostersUI* ui = game::BoostersUI::Instance())
        for (const game::Booster* b : ui->boosters)
            if (b)
                j["boosters"].push_back({{"kind", game::BoosterTypeName(b->boosterData.boosterType)},
                                         {"effect", b->EffectPercent()},
                                         {"cost", b->Cost().ToString()},
                                         {"state", game::BoosterStateName(b->State())}});
    // Region prices are written as text through ToString, like booster costs and the player's
    // coins, while an area's cost below goes out as the value it is.
    j["regionOffers"] = nlohmann::json::array();
    for (const auto& o : game::CurrentRegionOffers())
        j["regionOffers"].push_back({{"region", o.region}, {"price", o.price.ToString()}});
    j["areaOffers"] = nlohmann::json::array();
    for (const auto& o : game::CurrentAreaOffers())
        j["areaOffers"].push_back({{"area", game::AreaNameText(o.area)}, {"cost", o.cost}});
    j["windows"] = game::WindowManager::OpenedWindowNames();
}

}  // namespace

nlohmann::json DumpState() {
    nlohmann::json j;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine the scene is -1, which cannot be confused with the loader scene, whose
    // index is 0.
    j["scene"] = e ? e->activeSceneIndex() : -1;
    j["frame"] = e ? e->time().frameCount : 0;
    j["gameTime"] = e ? e->time().time : 0.0;
    // HasInstance is asked first, so that Instance is not called just for the dump when no service
    // exists; the language is then an empty string.
    j["language"] = game::LocaleService::HasInstance() ? game::LocaleService::Instance().CurrentLanguage()
                                                        : std::string();
    // With no user loaded these four are null rather than 0, so a reader can tell a missing player
    // from one who has nothing. The experience is written as a floating-point number: 120 appears
    // as 120.0.
    if (game::UserDBManager::user) {
        game::UserRecord* u = game::UserDBManager::user->Current();
        j["coins"] = u->coinsCount.ToString();
        j["exp"] = static_cast<double>(u->expCount);
        j["level"] = static_cast<int>(u->level);
        j["keys"] = static_cast<int>(u->keyCount);
    } else {
        j["coins"] = nullptr;
        j["exp"] = nullptr;
        j["level"] = nullptr;
        j["keys"] = nullptr;
    }
    DumpMap(j);
    DumpRails(j);
    DumpGrowth(j);
    return j;
}

bool WriteStateDump(const std::string& path) {
    // Opened before the state is gathered, so a path that cannot be written is reported without
    // building the dump. An earlier file at that path is emptied.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        engine::Log::Error("Cannot write the state dump to " + path);
        return false;
    }
    // Indented by two spaces. The JSON library keeps object keys in sorted order, so the order in
    // which DumpState sets them does not show in the file.
    out << DumpState().dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace scenes
