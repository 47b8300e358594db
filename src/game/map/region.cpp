/*
 * Switches a region between locked area, locked region and open. Each change sets the open state
 * first and the look second, and both opening paths prepare the stations before that. Opening also
 * registers the region with the map, whose count then gives the open index. A restored opening
 * skips the save and the report that the player's own opening makes. Stations are collected once
 * and kept for the connectivity check.
 */
#include "game/map/region.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/map/map.h"
#include "game/map/region_saver.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/persistence/user_db_manager.h"

namespace game {

const char* RegionStateName(RegionState s) {
    switch (s) {
        case RegionState::AreaLocked: return "AreaLocked";
        case RegionState::RegionLocked: return "RegionLocked";
        case RegionState::RegionOpened: return "RegionOpened";
    }
    return "?";
}

engine::Event<const std::string&, int>& Region::onOpenReport() {
    static engine::Event<const std::string&, int> e;
    return e;
}

int Region::ID() const {
    RegionsContainer* ids = RegionsContainer::Instance();
    return ids ? ids->GetRegionID(this) : 0;
}

engine::Vec3 Region::LockPosition() const { return lock ? lock->position() : gameObject()->position(); }

void Region::Open(bool isFree) {
    // Must come first: SetOpenState shows the stations in _connectors, and that list is empty
    // until InitConnectors has collected them.
    InitConnectors();
    SetOpenState(true, true, isFree);
    SetRegionMaterial(RegionState::RegionOpened);
}

void Region::ForceOpen(bool isFree) {
    InitConnectors();
    SetOpenState(true, false, isFree);
    SetRegionMaterial(RegionState::RegionOpened);
}

void Region::Close() {
    _inLockArea = false;
    SetOpenState(false, false, false);
    SetRegionMaterial(RegionState::RegionLocked);
}

void Region::CloseArea() {
    _inLockArea = true;
    SetOpenState(false, false, false);
    SetRegionMaterial(RegionState::AreaLocked);
}

void Region::CollectConnectors() {
    if (_connectorsCollected) return;
    _connectorsCollected = true;
    if (pointsParent) _connectors = pointsParent->GetComponentsInChildren<Connector>(true);
}

void Region::InitConnectors() {
    CollectConnectors();
    for (Connector* c : _connectors) {
        c->SetRegion(this);
        // Init empties the station's rail list, so rails have to be attached after the region
        // opens, not before.
        c->Init();
    }
}

void Region::SetOpenState(bool open, bool needToSave, bool isFree) {
    _isOpen = open;
    if (lock) lock->SetActive(!open);
    if (propsParent) propsParent->SetActive(open);
    // Closing ends here and leaves the stations' visibility, the map and the save untouched.
    if (!open) return;
    ActivateConnectors();
    Map* map = Map::Instance();
    if (map) map->OpenRegion(this, isFree);
    // Read after OpenRegion so that the count can include this region: a count of 3 gives index 2.
    // Without a map the index is -1.
    _openIndex = (map ? map->openRegionsCount : 0) - 1;
    if (needToSave) {
        RegionSaver::Save(ID(), _openIndex, isFree);
        onOpenReport().Raise(gameObject()->name, _openIndex);
    }
}

void Region::ActivateConnectors() {
    for (Connector* c : _connectors) c->gameObject()->SetActive(true);
}

void Region::SetRegionMaterial(RegionState state) {
    const GameSettings& s = GameSettings::Instance();
    _look = state;
    switch (state) {
        case RegionState::AreaLocked:
            meshRenderer.material = s.countryLockMaterial;
            meshRenderer.sortingOrder = s.countryLockOrder;
            break;
        case RegionState::RegionLocked:
            meshRenderer.material = s.regionLockMaterial;
            meshRenderer.sortingOrder = s.regionLockOrder;
            break;
        case RegionState::RegionOpened:
            meshRenderer.material = s.regionOpenMaterial;
            meshRenderer.sortingOrder = s.regionOpenOrder;
            break;
    }
    // SetOpenState shows the lock on every closed region; this hides it again while the whole area
    // is locked, which is why the look is set after the open state.
    if (lock) lock->SetActive(state == RegionState::RegionLocked);
}

void Region::SaveAsOpen() {
    _openIndex = 0;
    RegionSaver::Save(ID(), 0, false);
    onOpenReport().Raise(gameObject()->name, 0);
}

// An empty station list counts as connected, so a region with no collected stations reports true.
bool Region::IsAllPointsConnected() const {
    return std::all_of(_connectors.begin(), _connectors.end(),
                       [](const Connector* c) { return c->RailsCount() > 0; });
}

void Region::RemapReferences(const engine::CloneMap& m) {
    propsParent = m.Map(propsParent);
    pointsParent = m.Map(pointsParent);
    lock = m.Map(lock);
    for (auto*& r : nearRegions) r = m.Map(r);
    for (auto*& c : _connectors) c = m.Map(c);
}

}  // namespace game
