/*
 * Sets up an area of the map, prices it and opens it, either from saved progress or by a purchase.
 * Init gathers the regions and connectors below the object and must run first, because Open hands
 * those lists to the Map. TryOpen takes the keys, opens the area, records it and then raises the
 * events; Init opens without any of that, so loading a bought area costs and reports nothing.
 */
#include "game/map/area.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/map/map.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/persistence/user_db_manager.h"

namespace game {

const char* AreaStateName(AreaState s) { return s == AreaState::Open ? "Open" : "Close"; }

engine::Event<Area*>& Area::onFreeCountryChoosen() {
    // One event shared by all areas, created on first use, so a listener may subscribe before any
    // area exists.
    static engine::Event<Area*> e;
    return e;
}

engine::Event<AreaName, int>& Area::onOpenReport() {
    static engine::Event<AreaName, int> e;
    return e;
}

engine::Vec3 Area::Center() const { return hasAreaCenter ? areaCenter : gameObject()->position(); }

void Area::Init(bool opened) {
    _regions = gameObject()->GetComponentsInChildren<Region>(true);
    _connectors = gameObject()->GetComponentsInChildren<Connector>(true);
    for (Connector* c : _connectors) {
        c->gameObject()->SetActive(false);
        c->SetArea(name);
    }
    state = AreaState::Close;
    SetCost();
    if (opened) Open(false);
    else
        for (Region* r : _regions) r->CloseArea();
}

void Area::Open(bool closeRegions) {
    if (Map* map = Map::Instance()) map->OpenArea(_regions, _connectors, _rails, closeRegions);
    else engine::Log::Error("Area " + gameObject()->name + " opened without a map");
    state = AreaState::Open;
}

void Area::SetCost() { Cost = GameSettings::Instance().GetCountryCost(name); }

bool Area::TryOpen(bool& isFree) {
    isFree = false;
    if (Cost != 0) {
        // Payment comes before any change, so a refusal leaves the area closed. A negative Cost is
        // refused outright, and a Cost of 0 skips the keys. The caller checks that the area is
        // still closed, as BuyMapPartButton does.
        if (Cost < 0 || !UserDBManager::user || !UserDBManager::user->RemoveKey(Cost)) return false;
    }
    Open(true);
    int records = 0;
    if (UserDBManager::userAreas) {
        UserDBManager::userAreas->OpenArea(static_cast<int>(name));
        records = static_cast<int>(UserDBManager::userAreas->Records().size());
    }
    onOpenReport().Raise(name, records - 1);
    if (Cost != 0) return true;
    isFree = true;
    if (firstRegion) firstRegion->SaveAsOpen();
    else engine::Log::Warning("Area " + gameObject()->name + " has no first region");
    onFreeCountryChoosen().Raise(this);
    return true;
}

bool Area::IsAllRegionsClosed() const {
    // Also true for an area without regions, or before Init has gathered them.
    return std::none_of(_regions.begin(), _regions.end(), [](const Region* r) { return r->IsOpen(); });
}

void Area::RemapReferences(const engine::CloneMap& m) {
    firstRegion = m.Map(firstRegion);
    for (auto*& r : _regions) r = m.Map(r);
    for (auto*& c : _connectors) c = m.Map(c);
}

}  // namespace game
