#pragma once
// The game scene's user interface: the canvas, the window manager and the game window
// with the player data display and the places of the widgets that come later.
namespace scenes {

void BuildGameHud();

}  // namespace scenes
