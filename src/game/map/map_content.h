#pragma once
// The map as authored in content/Map/map.json: areas with their outlines, regions with
// their polygons, locks and near regions, and the stations of every region with their
// neighbour lists. Plain data; the scene objects (Map, Area, Region, Connector) are
// built from it. Load() checks the shape of the file; ValidateMap() checks that the
// map makes a playable game.
//
// File layout (all positions are [x, y] in map units, y pointing north):
// {
//   "version": 1,
//   "camera": { "tutorialPose": [x, y], "zoomMin": 6, "zoomMax": 40, "addZoom": 8,
//               "bounds": { "min": [x, y], "max": [x, y] } },
//   "areas": [ { "name": "Manhattan", "outline": [[x, y], ...], "center": [x, y],
//                "firstRegion": 1,
//                "regions": [ { "id": 1, "name": "...", "polygon": [[x, y], ...],
//                               "lockPosition": [x, y], "nearRegions": [2, 10],
//                               "stations": [ { "id": 1, "name": "...", "kind": "Point",
//                                   "color": "Red", "position": [x, y],
//                                   "visual": "Normal", "visualIndex": -1,
//                                   "neighbours": [ { "id": 2, "coefficient": 1.0 } ] } ] } ] } ]
// }
// "center", "name", "visual", "visualIndex" and "coefficient" may be left out.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "game/core/game_settings.h"
#include "game/network/connector_color.h"

namespace game {

// A content file that is not a well-formed map: the message names file and field.
class MapContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class StationKind { Point, Station };
enum class StationVisual { Normal, Big };

const char* StationKindName(StationKind k);
const char* StationVisualName(StationVisual v);
const char* MapAreaName(AreaName a);

// One entry of a station's neighbour list: a station a rail from this one may lead to,
// and the factor on the line colour of that rail (0 reads as 1).
struct NeighbourContent {
    int id = 0;
    float coefficient = 1;
};

struct StationContent {
    int id = 0;
    std::string name;
    StationKind kind = StationKind::Station;
    ConnectorColor color = ConnectorColor::Green;
    engine::Vec2 position;
    StationVisual visual = StationVisual::Normal;
    int visualIndex = -1;
    std::vector<NeighbourContent> neighbours;
};

struct RegionContent {
    int id = 0;
    std::string name;
    std::vector<engine::Vec2> polygon;
    engine::Vec2 lockPosition;
    std::vector<int> nearRegions;
    // In the order the region lists them: the tutorial uses entries 0 to 3.
    std::vector<StationContent> stations;
};

struct AreaContent {
    AreaName name = AreaName::Manhattan;
    std::vector<engine::Vec2> outline;
    bool hasCenter = false;
    engine::Vec2 center;  // where the area's purchase button sits
    int firstRegion = 0;  // region opened first when the area is the starting one
    std::vector<RegionContent> regions;

    // The purchase-button position: `center`, or the middle of the outline's bounds.
    engine::Vec2 Center() const;
};

// The camera's zoom is the orthographic half-height of the view in map units: the
// game starts at zoomMax (whole map) and eases in to zoomMin + addZoom.
struct CameraContent {
    engine::Vec2 tutorialPose;
    float zoomMin = 6;
    float zoomMax = 40;
    float addZoom = 8;
    engine::Vec2 boundsMin;
    engine::Vec2 boundsMax;
};

struct MapContent {
    int version = 1;
    CameraContent camera;
    std::vector<AreaContent> areas;

    // Parses the file's text; throws MapContentError naming `fileName` and the field.
    static MapContent Load(const std::string& text, const std::string& fileName);
    // Reads and parses a file from disk.
    static MapContent LoadFile(const std::string& path);
    // Reads and parses a resource path such as "Map/map".
    static MapContent LoadResource(const std::string& resourcePath);

    // Lookups by id (the first one when ids repeat); nullptr when absent. They use an
    // index built by Load(); call Reindex() after editing the vectors by hand.
    const StationContent* FindStation(int id) const;
    const RegionContent* FindRegion(int id) const;
    // The region and area holding a station id; nullptr when absent.
    const RegionContent* RegionOfStation(int stationId) const;
    const AreaContent* AreaOfRegion(int regionId) const;
    const AreaContent* FindArea(AreaName name) const;
    // The area a new player starts in: the last area named `firstArea`, else the first.
    const AreaContent* FirstArea(AreaName firstArea = AreaName::Manhattan) const;

    int StationCount() const;
    int RegionCount() const;
    void Reindex();

private:
    struct StationRef {
        int area, region, station;
    };
    struct RegionRef {
        int area, region;
    };
    std::unordered_map<int, StationRef> _stationIndex;
    std::unordered_map<int, RegionRef> _regionIndex;
};

// What a playable map must offer beyond its own consistency: the tutorial's first rail
// must be affordable from the starting purse.
struct MapRules {
    float baseRoadCost = 11;     // coins per map unit in the first region
    long long startCoins = 50;   // purse of a new player
    float minStationSpacing = 0.5f;  // stations closer than this overlap under a finger
    float maxCoefficient = 2;    // colour factors above this wash the line colour out
};

// Every fault of the map, each naming the ids involved; empty when the map is sound.
std::vector<std::string> ValidateMap(const MapContent& map, const MapRules& rules = {});

// Geometry used by the validator and the tools.
bool PointInPolygon(engine::Vec2 p, const std::vector<engine::Vec2>& polygon);
float DistanceToOutline(engine::Vec2 p, const std::vector<engine::Vec2>& polygon);
float PolygonArea(const std::vector<engine::Vec2>& polygon);  // signed, CCW positive

}  // namespace game
