#pragma once
// A piece of the map: a coloured surface, decorations, a lock icon and the stations
// that take part in play once the region is open. Its looks are kept as plain state
// (the surface's material and drawing order, which children are shown) for the view.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "game/core/game_settings.h"

namespace engine {
class GameObject;
}

namespace game {

class Connector;

enum class RegionState { AreaLocked = 0, RegionLocked = 1, RegionOpened = 2 };
const char* RegionStateName(RegionState s);

// The region's surface as the view should draw it.
struct RegionSurface {
    std::vector<engine::Vec2> polygon;  // map coordinates
    MaterialRef material;
    int sortingOrder = 0;
};

class Region : public engine::ComponentT<Region> {
public:
    // Raised after an opening was saved, with the region's object name and open index
    // (the analytics report listens here).
    static engine::Event<const std::string&, int>& onOpenReport();

    RegionSurface meshRenderer;
    engine::GameObject* propsParent = nullptr;
    engine::GameObject* pointsParent = nullptr;
    engine::GameObject* lock = nullptr;
    std::vector<Region*> nearRegions;

    int ID() const;
    int OpenIndex() const { return _openIndex; }
    bool IsOpen() const { return _isOpen; }
    bool InLockArea() const { return _inLockArea; }
    // The state its looks show (AreaLocked before the area set it up).
    RegionState State() const { return _look; }
    engine::Vec3 LockPosition() const;
    std::vector<Region*> NearRegions() const { return nearRegions; }
    // The stations below pointsParent; collected when the region first opens.
    const std::vector<Connector*>& Connectors() const { return _connectors; }

    // The player opened it now (saved).
    void Open(bool isFree);
    // Restored from the save (not saved again).
    void ForceOpen(bool isFree);
    void Close();
    void CloseArea();
    void InitConnectors();
    void SetOpenState(bool open, bool needToSave, bool isFree);
    void ActivateConnectors();
    void SetRegionMaterial(RegionState state);
    // Marks the region as open in the save only; the next map start-up opens it.
    void SaveAsOpen();
    // Every station of the region has at least one rail.
    bool IsAllPointsConnected() const;

    void RemapReferences(const engine::CloneMap& m) override;

private:
    void CollectConnectors();

    std::vector<Connector*> _connectors;
    bool _connectorsCollected = false;
    int _openIndex = 0;
    bool _isOpen = false;
    bool _inLockArea = false;
    RegionState _look = RegionState::AreaLocked;
};

}  // namespace game
