#pragma once
// The size of the drawable screen and its safe area, as the camera, the UI and input see
// them. The platform answers when there is one; tests and scripted runs may pin a size.
#include <optional>

#include "engine/math.h"

namespace engine {

class Screen {
public:
    // Drawable size in pixels: the pinned size, else the platform's, else 1080×1920.
    static Vec2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    // Pins the size (nullopt: follow the platform again).
    static void SetSize(std::optional<Vec2> pinned);
    // The part of the screen clear of notches and rounded corners, in pixels with a
    // top-left origin. On a desktop it is the whole screen.
    static Rect safeArea();
    static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace engine
