#pragma once
// Plays a checked script against the engine, frame by frame. The runner knows nothing
// of scenes: it finds stations, presses buttons and writes files through hooks that the
// caller provides.
//
// Frames: call BeginFrame before each Engine::Step and EndFrame after it (render the
// frame when wantsRender() says so). Commands then take these frames:
//   wait N        N frames
//   tap           2 frames: the finger goes down in the first and up in the second
//   drag          2 + kDragSteps frames: down on the first station, kDragSteps moves over
//                 the map (the last one on the second station), up on the second station
//   press         1 frame; the button is clicked in that frame's input phase
//   focus         1 frame; the focus change is delivered in that frame
//   screenshot    1 frame, rendered, then written
//   clock, dump   no frame: done at once, between frames
// A station or button that is not there logs an error; the script goes on and
// failed() reports it at the end.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "game/devtools/script.h"

namespace engine {
class Engine;
}

namespace game {

struct ScriptHooks {
    // Where a station is on the screen, in pixels; nullopt when there is no such station.
    std::function<std::optional<engine::Vec2>(int stationId)> stationScreenPosition;
    // Clicks the UI button with this object name; false when there is none.
    std::function<bool(const std::string&)> pressButton;
    // Writes the frame just rendered as PNG; false when it cannot be written.
    std::function<bool(const std::string&)> screenshot;
    // Writes the state dump; false when it cannot be written.
    std::function<bool(const std::string&)> dump;
};

class ScriptRunner {
public:
    static constexpr int kDragSteps = 12;
    static constexpr int kFingerId = 1;  // scripts play with one finger, like a phone

    ScriptRunner(engine::Engine& engine, const Script& script, ScriptHooks hooks);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void BeginFrame();
    // The frame being stepped holds a screenshot: render it.
    bool wantsRender() const { return _current && !_current->screenshot.empty(); }
    void EndFrame();

    // Every command has run and its last frame has been stepped.
    bool finished() const;
    bool failed() const { return _failures > 0; }
    int failures() const { return _failures; }

private:
    struct Frame {
        std::vector<engine::InputEvent> events;
        // A finger step of a drag, placed when its frame comes: the map may have moved
        // under the finger since the drag began (the camera still gliding, say).
        std::function<std::optional<engine::InputEvent>()> follow;
        std::string press;
        std::string screenshot;
        int line = 0;
    };

    void Start(const ScriptCommand& cmd);
    void StartTap(const ScriptCommand& cmd);
    void StartDrag(const ScriptCommand& cmd);
    std::optional<engine::Vec2> StationPosition(const ScriptCommand& cmd, int station);
    void PressInFrame();
    void Fail(int line, const std::string& message);

    engine::Engine& _engine;
    std::string _fileName;
    std::vector<ScriptCommand> _commands;
    ScriptHooks _hooks;
    size_t _next = 0;
    long _waitLeft = 0;             // frames of the wait under way after this one
    bool _waiting = false;          // the frame being stepped belongs to a wait
    std::deque<Frame> _pending;     // frames of the command under way
    std::optional<Frame> _current;  // the frame being stepped
    int _failures = 0;
};

}  // namespace game
