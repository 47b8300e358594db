#pragma once
// The engine's view of the machine it runs on. The SDL window and the headless
// offscreen target both implement it; nothing in the engine or the game includes SDL.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Wheel, FocusGained, FocusLost, Quit, Resize };
    Type type = Type::PointerMove;
    int pointerId = 0;   // mouse is 0; touch fingers are 1 and up
    Vec2 position;       // screen pixels
    float wheel = 0;     // wheel steps, positive away from the user (zoom in)
};

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual bool IsHeadless() const = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Drawable size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // Draws one frame.
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as PNG; false with a logged reason on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual ITextMeasurer& Text() = 0;
    // Opens a link with the system (browser, mail client).
    virtual void OpenURL(const std::string& url) = 0;
    // Monotonic real time in seconds.
    virtual double RealSeconds() = 0;
    // Sleeps until the given real time (frame pacing); headless returns at once.
    virtual void WaitUntil(double realSeconds) = 0;
};

}  // namespace engine
