#pragma once
// The map of the game scene: the map objects built from the content "Map/map" with
// their views, the main camera with its pan, zoom and start-up glide, and the station
// locator that play scripts use to find a station on the screen.
//
// The content is checked before anything is built. A faulty map is not built at all:
// every problem is logged as an error and kept, and MapContentFailed() tells the
// caller that the game cannot start.
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace game {
class Map;
struct MapContent;
}

namespace scenes {

// Loads and checks the map content once a run (the game refuses to start on a faulty
// map); the problems, empty when the map is sound. ForgetMapContent makes the next
// check load the file again (tests that swap the content).
const std::vector<std::string>& CheckMapContent();
void ForgetMapContent();
// The content the last check loaded; nullptr before a check or when it failed.
const game::MapContent* CheckedMapContent();

// Builds the map into the active scene; nullptr when the content is faulty.
game::Map* BuildMapScene();

// The outcome of the last BuildMapScene: whether the content was faulty, and each of
// its problems ("Map/map: ..."), in the order found.
bool MapContentFailed();
const std::vector<std::string>& MapContentProblems();

}  // namespace scenes
