/*
 * Finds a region's id, or the region behind an id, by scanning the table in order, so the first
 * match wins if an entry is duplicated.
 */
#include "game/map/regions_container.h"

#include "game/core/instance_cache.h"

namespace game {

RegionsContainer* RegionsContainer::Instance() { return InstanceCache<RegionsContainer>::Get(true); }

void RegionsContainer::OnDestroy() { InstanceCache<RegionsContainer>::Forget(this); }

int RegionsContainer::GetRegionID(const Region* region) const {
    for (const auto& e : regionIDs)
        if (e.region == region) return e.ID;
    return 0;
}

Region* RegionsContainer::GetRegion(int ID) const {
    for (const auto& e : regionIDs)
        if (e.ID == ID) return e.region;
    return nullptr;
}

}  // namespace game
