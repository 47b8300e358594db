#pragma once
// Builds the map's scene objects from the map content:
//
//   Map                 Map, RegionsContainer, ConnectorsContainer
//     <area name>       Area
//       <region name>   Region (surface polygon in meshRenderer)
//         Props         decorations, shown while open
//         Points        the region's stations: Point or Station with a touch circle,
//           <station>     and a child "Visual" holding its PointVisualStation or
//                         VisualBigStation
//         Lock          at the lock position
//
// Region and station objects are named after the content's names (or "Region <id>",
// "Station <id>" when unnamed). The map runs its start-up step at its first Start.
#include "game/map/map_content.h"

namespace engine {
class GameObject;
}

namespace game {

class Map;

// The tree goes under `parent` (the active scene when null); returns the map.
Map* BuildMapFromContent(const MapContent& content, engine::GameObject* parent);

}  // namespace game
