#pragma once
// Hooks the frame's drawing into the engine: the engine's render pass draws the world
// through the main camera and the UI canvases over it, in the language on screen.
#include "engine/engine.h"

namespace scenes {

void InstallRenderer(engine::Engine& engine);

}  // namespace scenes
