#pragma once
// The rail network of the game scene: the rail builder with its rail and rail-line
// templates and the reveal, the one-finger rail drawing (finger trigger and candidate
// line) and the route search with its preview. Built after the map and the HUD, whose
// game window stops catching the pointer while a rail is dragged.
namespace game {
class RailBuilder;
}

namespace scenes {

game::RailBuilder* BuildRailScene();

}  // namespace scenes
