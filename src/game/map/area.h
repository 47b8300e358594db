#pragma once
// One borough of the map: bought with keys, then opened region by region.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "game/core/game_settings.h"

namespace game {

class Connector;
class Rail;
class Region;

enum class AreaState { Close = 0, Open = 1 };
const char* AreaStateName(AreaState s);

class Area : public engine::ComponentT<Area> {
public:
    // Raised when an area was taken for free (a new game's chosen area).
    static engine::Event<Area*>& onFreeCountryChoosen();
    // Raised when the area was bought, with its name and the number of bought-area
    // records − 1 (the analytics report listens here).
    static engine::Event<AreaName, int>& onOpenReport();

    AreaName name = AreaName::Manhattan;
    AreaState state = AreaState::Close;
    Region* firstRegion = nullptr;
    engine::Vec3 areaCenter;
    bool hasAreaCenter = false;
    int Cost = 0;

    // Where the purchase button sits: areaCenter, or the area's own position.
    engine::Vec3 Center() const;
    const std::vector<Region*>& Regions() const { return _regions; }
    const std::vector<Connector*>& Connectors() const { return _connectors; }
    // Rail objects laid out below the area (none until rails are part of the map).
    std::vector<Rail*> _rails;

    void Init(bool opened);
    void Open(bool closeRegions);
    void SetCost();
    // Buys the area with keys. False, with nothing changed, when the player has too few.
    // A free area (Cost 0) saves its first region as open and sets isFree.
    bool TryOpen(bool& isFree);
    bool IsAllRegionsClosed() const;

    void RemapReferences(const engine::CloneMap& m) override;

private:
    std::vector<Region*> _regions;
    std::vector<Connector*> _connectors;
};

}  // namespace game
