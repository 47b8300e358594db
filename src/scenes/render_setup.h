#pragma once
// Hooks the frame's drawing into the engine: the world through the main camera, then the UI.
#include "engine/engine.h"

namespace scenes {

void InstallRenderer(engine::Engine& engine);

}  // namespace scenes
