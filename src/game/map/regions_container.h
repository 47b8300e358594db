#pragma once
// The regions' identifiers, given with the map: the key of each opened region's record
// in the save. Ids start at 1; 0 stands for a region the table does not list.
#include <vector>

#include "engine/component.h"

namespace game {

class Region;

struct RegionID {
    Region* region = nullptr;
    int ID = 0;
};

class RegionsContainer : public engine::ComponentT<RegionsContainer> {
public:
    std::vector<RegionID> regionIDs;

    // The first container in the loaded scenes, inactive ones included; cached.
    static RegionsContainer* Instance();

    int GetRegionID(const Region* region) const;
    Region* GetRegion(int ID) const;

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override {
        for (auto& e : regionIDs) e.region = m.Map(e.region);
    }
};

}  // namespace game
