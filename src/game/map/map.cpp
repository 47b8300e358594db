/*
 * Rebuilds the running map from the saved records and keeps the lists of its live regions and
 * connectors. Init runs LoadCountries before LoadRegions, because the second takes regions only
 * from areas that are open by then. OpenArea later appends newly opened content, OpenRegion keeps
 * the count, and NewGameClear empties everything but the areas themselves.
 */
#include "game/map/map.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/instance_cache.h"
#include "game/map/area.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/persistence/user_db_manager.h"

namespace game {

namespace {
// The player is choosing a free area after a finished game.
constexpr int kChoosingFreeAreaStage = 2;

// Closes every region that is not open. An open region is left open; unless it is
// one the caller has just opened itself, something tried to close it, which is logged.
void CloseUnopened(const std::vector<Region*>& regions, const char* tag,
                   const std::vector<Region*>& justOpened = {}) {
    for (Region* r : regions) {
        if (r->IsOpen()) {
            if (std::find(justOpened.begin(), justOpened.end(), r) == justOpened.end())
                engine::Log::Warning(std::string(tag) + " Region: " + r->gameObject()->name +
                                 ". Trying to close opened Region");
        } else {
            r->Close();
        }
    }
}
}  // namespace

engine::Event<>& Map::onInitFinish() {
    static engine::Event<> e;
    return e;
}

engine::Event<const std::vector<Connector*>&, const std::vector<Rail*>&>& Map::onAreaContentAdd() {
    static engine::Event<const std::vector<Connector*>&, const std::vector<Rail*>&> e;
    return e;
}

Map* Map::Instance() { return InstanceCache<Map>::Get(true); }

void Map::OnDestroy() { InstanceCache<Map>::Forget(this); }

Area* Map::FirstArea() const {
    const AreaName first = GameSettings::Instance().firstArea;
    Area* found = nullptr;
    // There is no break, so the last match wins, whereas GetArea returns the first; the two differ
    // only when a name is repeated.
    for (Area* a : areas)
        if (a->name == first) found = a;
    if (found) return found;
    return areas.empty() ? nullptr : areas.front();
}

Area* Map::GetArea(AreaName name) const {
    for (Area* a : areas)
        if (a->name == name) return a;
    return nullptr;
}

void Map::Start() { Init(); }

void Map::Init() {
    // This path returns without raising onInitFinish, so whatever waits for that event does not
    // run.
    if (!UserDBManager::WasInited()) {
        engine::Log::Error("Map started before the save was loaded");
        return;
    }
    if (UserDBManager::user->Current()->gameStage != kChoosingFreeAreaStage) {
        LoadCountries();
        LoadRegions();
    }
    onInitFinish().Raise();
}

void Map::LoadCountries() {
    UserAreaTable& bought = *UserDBManager::userAreas;
    // Only an empty table counts as a fresh start; the grant fills it, so the next start takes the
    // saved path.
    if (bought.Records().empty()) {
        // A fresh start: the starting area and its first region are the player's.
        // The area recorded is the one whose first region is recorded, so a map that
        // lacks the configured starting area still starts in the area it falls back to.
        if (Area* first = FirstArea()) {
            bought.OpenArea(static_cast<int>(first->name));
            const int regionId = first->firstRegion ? first->firstRegion->ID() : 0;
            UserDBManager::userRegions->OpenRegion({regionId, 0, false});
        } else {
            engine::Log::Error("The map has no areas");
        }
    }
    // Runs after the grant above, so a fresh start already finds its first area open.
    for (Area* a : areas) a->Init(bought.IsAreaOpen(static_cast<int>(a->name)));
}

void Map::LoadRegions() {
    // Init can run more than once; without the clear, regions would be listed twice.
    _regions.clear();
    for (Area* a : areas)
        if (a->state == AreaState::Open) _regions.insert(_regions.end(), a->Regions().begin(), a->Regions().end());

    std::vector<OpenRegionInfo> records = UserDBManager::userRegions->GetOpenRegionsInfo();
    // Being stable, the sort keeps records with equal openIndex in the order they were returned:
    // indices 2, 0, 0 replay as the two zeros in that order, then the 2.
    std::stable_sort(records.begin(), records.end(),
                     [](const OpenRegionInfo& a, const OpenRegionInfo& b) { return a.openIndex < b.openIndex; });
    RegionsContainer* ids = RegionsContainer::Instance();
    std::vector<Region*> replayed;
    for (const OpenRegionInfo& record : records) {
        Region* region = ids ? ids->GetRegion(record.ID) : nullptr;
        // A record is passed over when its ID is unknown or its region lies in an area that is not
        // open.
        if (!region || std::find(_regions.begin(), _regions.end(), region) == _regions.end()) continue;
        region->ForceOpen(record.isFree);
        replayed.push_back(region);
    }
    // Must follow the replay: before it, the saved regions would be closed as well. Passing the
    // replayed ones keeps them out of the log.
    CloseUnopened(_regions, "Map 1.", replayed);
}

void Map::OpenArea(const std::vector<Region*>& newRegions, const std::vector<Connector*>& newConnectors,
                   const std::vector<Rail*>& newRails, bool closeNewRegions) {
    // Listeners receive the new content before its regions are closed and before Regions() and
    // Connectors() list it.
    onAreaContentAdd().Raise(newConnectors, newRails);
    if (closeNewRegions) CloseUnopened(newRegions, "Map 2.");
    _regions.insert(_regions.end(), newRegions.begin(), newRegions.end());
    _connectors.insert(_connectors.end(), newConnectors.begin(), newConnectors.end());
}

void Map::OpenRegion(Region* region, bool isFree) {
    openRegions.push_back(region);
    // The list takes free regions too, the count does not: after one free and two bought regions
    // the list holds three and the event carries 2.
    if (!isFree) ++openRegionsCount;
    onRegionCountChange.Raise(openRegionsCount);
}

void Map::NewGameClear() {
    openRegions.clear();
    _regions.clear();
    // The connectors are reset while the list still names them.
    for (Connector* c : _connectors) c->ResetConnector();
    _connectors.clear();
    openRegionsCount = 0;
    if (UserDBManager::user) {
        UserRecord* u = UserDBManager::user->Current();
        u->freeRegionsCount = 0;
        u->Save();
    }
}

void Map::RemapReferences(const engine::CloneMap& m) {
    // Each pointer list the map holds needs a line here, or a cloned map would go on pointing at
    // the objects of its source.
    for (auto*& a : areas) a = m.Map(a);
    for (auto*& r : openRegions) r = m.Map(r);
    for (auto*& r : _regions) r = m.Map(r);
    for (auto*& c : _connectors) c = m.Map(c);
}

}  // namespace game
