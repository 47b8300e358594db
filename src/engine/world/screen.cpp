/*
 * Answers from pinned values first, then from the platform, then from a fixed default. The pins
 * live in one static object, which clears them when the engine shuts down so that they do not
 * carry over to the next one.
 */
#include "engine/world/screen.h"

#include "engine/engine.h"

namespace engine {
namespace {
struct ScreenOverrides {
    std::optional<Vec2> size;
    std::optional<Rect> safeArea;
    ScreenOverrides() {
        Engine::onShutdown().Add(this, [this] {
            size.reset();
            safeArea.reset();
        });
    }
};
ScreenOverrides& overrides() {
    static ScreenOverrides o;
    return o;
}
}  // namespace

Vec2 Screen::size() {
    auto& o = overrides();
    if (o.size) return *o.size;
    if (Engine* e = Engine::CurrentOrNull(); e && e->platform()) {
        Vec2 s = e->platform()->ScreenSize();
        // A platform size with a zero or negative side falls through to the default.
        if (s.x > 0 && s.y > 0) return s;
    }
    return {1080, 1920};
}

void Screen::SetSize(std::optional<Vec2> pinned) { overrides().size = pinned; }

Rect Screen::safeArea() {
    auto& o = overrides();
    if (o.safeArea) return *o.safeArea;
    // Goes through size(), so pinning a size also changes this default area.
    Vec2 s = size();
    return {0, 0, s.x, s.y};
}

void Screen::SetSafeArea(std::optional<Rect> area) { overrides().safeArea = area; }

}  // namespace engine
