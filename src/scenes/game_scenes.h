#pragma once
// The game's two scenes: 0, the loader; 1, the game.
#include "engine/engine.h"

namespace scenes {

constexpr int kLoaderScene = 0;
constexpr int kGameScene = 1;

// Registers both scenes and the hook that always opens the loader first.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace scenes
