/*
 * Builds a platform and hands it over only if its Ok() holds; otherwise the half-built object is
 * destroyed on return, releasing whatever it had acquired.
 */
#include "platform/platform_factory.h"

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {

std::unique_ptr<engine::IPlatform> CreateSdlPlatform(const WindowOptions& options) {
    auto p = std::make_unique<SdlPlatform>(options);
    if (!p->Ok()) return nullptr;
    return p;
}

std::unique_ptr<engine::IPlatform> CreateHeadlessPlatform(int width, int height) {
    auto p = std::make_unique<HeadlessPlatform>(width, height);
    if (!p->Ok()) return nullptr;
    return p;
}

}  // namespace platform
