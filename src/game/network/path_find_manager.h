#pragma once
// The route search between two stations of one line colour, and its preview.
//
// When the finger dragging from a station passes over another station of the same
// colour, the drag code asks for the shortest chain of neighbour links between them,
// through shown stations (those of open regions) of that colour only, and previews it:
// a circle under every station of the route, the links that already have a rail in the
// neutral `nearestPathColor` exactly along that rail, the missing ones in the line
// colour.
//
// Calling order: FindNearestPath, then at once CreateNearestPath; ResetFoundPath before
// the next search (FindNearestPath adds to nearestPathConnectors and does not empty it).
// The search keeps its scratch (Previous, Distance) on the stations, so only one runs at
// a time. Main thread only.
#include <memory>
#include <stack>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/scene_singleton.h"
#include "game/network/path_find_widget_type.h"

namespace engine {
class GameObject;
}

namespace game {

class Connector;
class Rail;
class RailBuilder;
class RailLine;

class PathFindManager : public engine::ComponentT<PathFindManager, SceneSingleton<PathFindManager>> {
public:
    RailBuilder* railBuilder = nullptr;  // found in the scene at start when not set
    std::vector<Rail*> rails;            // the existing rails along the previewed route
    Connector* targetA = nullptr;        // start and target of the last search
    Connector* targetB = nullptr;
    // The found route: target first after FindNearestPath, start first after
    // CreateNearestPath.
    std::vector<Connector*> nearestPathConnectors;
    std::vector<RailLine*> previewLines;
    bool isPathFound = false;
    // Copied under each station of the route; a default disc when not set.
    engine::GameObject* bgCircle = nullptr;
    engine::Color nearestPathColor{1, 1, 1, 0.85f};

    PathFindManager() = default;
    PathFindManager(const PathFindManager& o);

    // Searches from the station closest to `startConnector` to the one closest to
    // `targetConnector` and fills nearestPathConnectors, target first; leaves it as it
    // was when there is no route.
    void FindNearestPath(Connector* startConnector, Connector* targetConnector);
    // Turns the search result into the preview (lines copied from the rail-line template) and returns the route, start first; none
    // (and nothing left behind) when the search found nothing.
    const std::vector<Connector*>* CreateNearestPath();
    // Removes the preview; harmless when none is shown.
    void ResetFoundPath();

    // The first shown station of the network nearest to `targetConnector` (3D distance);
    // nullptr when no station is shown.
    Connector* FindClosestConnector(const Connector* targetConnector) const;
    engine::GameObject* HighlightNearestPoint(Connector* connector, engine::Color color);
    RailLine* CreateNearestRailLine(Connector* startConnector, Connector* targetConnector, engine::Color color);
    static int CalculateSortingOrderForPotentialRail(const Rail* rail);
    static int CalculateSortingOrderForBackground(const Connector* connector);

    // Which hint a failed search deserves: `open_regions` when the two stations are
    // chained by same-colour neighbour links once hidden stations count too (opening
    // regions would make the route), `no_way` when no chain exists at all.
    PathFindWidgetType HintFor(Connector* startConnector, Connector* targetConnector) const;

    // Positions of the route's stations, pushed from the target back to the start.
    const std::stack<engine::Vec3>& CurrentPath() const { return _currentPath; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    void FindNetwork();
    engine::GameObject* CircleTemplate();
    RailLine* LineTemplate();

    std::stack<engine::Vec3> _currentPath;
    std::shared_ptr<engine::GameObject> _defaultCircle;
    RailLine* _defaultLine = nullptr;  // made under the manager when the scene has no rail-line template
};

}  // namespace game
