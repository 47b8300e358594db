#pragma once
// The playing field: five areas made of regions. At scene start the map rebuilds the
// saved state (bought areas, then the opened regions in the order they were opened)
// and raises onInitFinish, after which the saved rails, the purchase buttons and the
// new-game stage restore themselves.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/game_settings.h"

namespace game {

class Area;
class Connector;
class Rail;
class Region;

class Map : public engine::ComponentT<Map> {
public:
    // Raised at the end of every map start-up.
    static engine::Event<>& onInitFinish();
    // Raised when an area opens with its stations and rails (the rail builder takes
    // them into its lists here).
    static engine::Event<const std::vector<Connector*>&, const std::vector<Rail*>&>& onAreaContentAdd();

    std::vector<Area*> areas;
    std::vector<Region*> openRegions;
    // Regions opened other than for free: the starting one and every one bought.
    int openRegionsCount = 0;
    engine::Event<int> onRegionCountChange;

    // The first map in the loaded scenes, inactive ones included; cached.
    static Map* Instance();

    const std::vector<Region*>& Regions() const { return _regions; }
    const std::vector<Connector*>& Connectors() const { return _connectors; }
    // The last area named GameSettings::firstArea, else the first area.
    Area* FirstArea() const;
    Area* GetArea(AreaName name) const;

    // The start-up step: loads areas and regions (unless the player is choosing a free
    // area after a finished game), then raises onInitFinish. Runs at Start and again
    // when a new game begins.
    void Init();
    void LoadCountries();
    void LoadRegions();
    void OpenArea(const std::vector<Region*>& newRegions, const std::vector<Connector*>& newConnectors,
                  const std::vector<Rail*>& newRails, bool closeNewRegions);
    void OpenRegion(Region* region, bool isFree);
    void NewGameClear();

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    std::vector<Region*> _regions;
    std::vector<Connector*> _connectors;
};

}  // namespace game
