#pragma once
// Making the platform the game runs on: a real window, or the headless target.
#include <memory>
#include <string>

#include "engine/platform.h"

namespace platform {

struct WindowOptions {
    std::string title = "Metro Boroughs";
    int width = 540;   // window size in screen units; portrait like a phone
    int height = 960;
    bool vsync = true;
    bool software = false;  // force SDL's software renderer
    bool resizable = true;
};

// Opens the game window. Returns nullptr, with the reason logged as an error, when
// there is no display or no renderer can be made.
std::unique_ptr<engine::IPlatform> CreateSdlPlatform(const WindowOptions& options = {});

// The offscreen platform (see headless/headless_platform.h to inject input).
std::unique_ptr<engine::IPlatform> CreateHeadlessPlatform(int width = 1080, int height = 1920);

}  // namespace platform
