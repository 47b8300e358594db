#pragma once
// The game scene's user interface: the game window with the player data display.
namespace scenes {

void BuildGameHud();

}  // namespace scenes
