/*
 * Turns script commands into queued frames and feeds them to the engine one at a time. BeginFrame
 * starts commands until one needs a frame, then makes the front of the queue current and injects
 * its events. During the engine step, the Input system clicks the button of a press frame.
 * EndFrame writes the screenshot, if one is asked for, and lets the frame go. Failures are logged
 * and counted, and the script carries on.
 */
#include "game/devtools/script_runner.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace game {

namespace {

using Kind = ScriptCommand::Kind;
using Type = engine::InputEvent::Type;

engine::InputEvent Pointer(Type type, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = ScriptRunner::kFingerId;
    e.position = at;
    return e;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, const Script& script, ScriptHooks hooks)
    : _engine(engine), _fileName(script.fileName()), _commands(script.commands()),
      _hooks(std::move(hooks)) {
    // A click runs inside a frame, as a real one would: what it starts (a scene load, a
    // destroyed window) then happens at the frame's usual points.
    _engine.AddSystem(engine::Phase::Input, this, [this] { PressInFrame(); });
}

// The registered system captures `this`, so it must be removed before the runner is gone. The
// engine therefore has to outlive the runner.
ScriptRunner::~ScriptRunner() { _engine.RemoveSystems(this); }

bool ScriptRunner::finished() const {
    return _next >= _commands.size() && _waitLeft == 0 && _pending.empty() && !_current && !_waiting;
}

void ScriptRunner::BeginFrame() {
    _current.reset();
    _waiting = false;
    // Continues a wait begun in an earlier frame; no command starts until the count is used up.
    if (_waitLeft > 0) {
        --_waitLeft;
        _waiting = true;
        return;
    }
    // Commands that queue nothing, such as clock, dump, "wait 0" or a tap whose station is not
    // found, run through here in the same call until one takes a frame.
    while (_pending.empty() && _next < _commands.size()) {
        Start(_commands[_next++]);
        // For "wait 3" the count drops to 2 here, and the next two calls bring it to 0, making
        // three frames.
        if (_waitLeft > 0) {
            --_waitLeft;  // this frame is the first of the wait
            _waiting = true;
            return;
        }
    }
    if (_pending.empty()) return;
    _current = std::move(_pending.front());
    _pending.pop_front();
    for (const auto& e : _current->events) _engine.InjectEvent(e);
    // A drag step works out its position only now; if a station is gone, it yields no event and
    // the frame passes empty.
    if (_current->follow)
        if (auto e = _current->follow()) _engine.InjectEvent(*e);
}

void ScriptRunner::EndFrame() {
    // Runs after the step, when the caller has rendered the frame that wantsRender() asked for.
    if (_current && !_current->screenshot.empty()) {
        if (!_hooks.screenshot)
            Fail(_current->line, "screenshots cannot be taken in this run");
        else if (!_hooks.screenshot(_current->screenshot))
            Fail(_current->line, "cannot write the screenshot " + _current->screenshot);
    }
    _current.reset();
}

void ScriptRunner::Start(const ScriptCommand& cmd) {
    switch (cmd.kind) {
    case Kind::Wait:
        _waitLeft = cmd.frames;
        break;
    case Kind::Tap:
        StartTap(cmd);
        break;
    case Kind::Drag:
        StartDrag(cmd);
        break;
    case Kind::Press:
        _pending.push_back(Frame{{}, {}, cmd.argument, {}, cmd.line});
        break;
    case Kind::FocusLost:
    case Kind::FocusGained: {
        engine::InputEvent e;
        e.type = cmd.kind == Kind::FocusLost ? Type::FocusLost : Type::FocusGained;
        _pending.push_back(Frame{{e}, {}, {}, {}, cmd.line});
        break;
    }
    case Kind::Clock:
        // The clock advances in seconds, so "clock +1.5" moves it by 90.
        engine::Clock::Advance(cmd.minutes * 60.0);
        break;
    case Kind::Screenshot:
        _pending.push_back(Frame{{}, {}, {}, cmd.argument, cmd.line});
        break;
    case Kind::Dump:
        if (!_hooks.dump)
            Fail(cmd.line, "the state cannot be dumped in this run");
        else if (!_hooks.dump(cmd.argument))
            Fail(cmd.line, "cannot write the state dump " + cmd.argument);
        break;
    }
}

std::optional<engine::Vec2> ScriptRunner::StationPosition(const ScriptCommand& cmd, int station) {
    std::optional<engine::Vec2> at;
    if (_hooks.stationScreenPosition) at = _hooks.stationScreenPosition(station);
    // Ids are checked against the map before the run, so a miss here is a station not in
    // play yet (the map still loading, or not built).
    if (!at) Fail(cmd.line, "station " + std::to_string(station) + " is not on the screen (is the map still loading?)");
    return at;
}

// Both frames use the position found at the start; unlike a drag, a tap does not follow a moving
// map.
void ScriptRunner::StartTap(const ScriptCommand& cmd) {
    auto at = StationPosition(cmd, cmd.station);
    if (!at) return;
    _pending.push_back(Frame{{Pointer(Type::PointerDown, *at)}, {}, {}, {}, cmd.line});
    _pending.push_back(Frame{{Pointer(Type::PointerUp, *at)}, {}, {}, {}, cmd.line});
}

void ScriptRunner::StartDrag(const ScriptCommand& cmd) {
    auto from = StationPosition(cmd, cmd.station);
    auto to = StationPosition(cmd, cmd.target);
    // Checked before anything is queued, so a missing station does not leave a finger pressed
    // down. Both lookups run first, so each missing station is reported.
    if (!from || !to) return;
    _pending.push_back(Frame{{Pointer(Type::PointerDown, *from)}, {}, {}, {}, cmd.line});
    // Each step lies between where both stations are on screen in its own frame.
    const int a = cmd.station, b = cmd.target, line = cmd.line;
    // With 12 steps, i = 6 lies halfway and i = 12 is the last move, on the target. The extra i =
    // 13 is clamped to 1 and lifts the finger there.
    for (int i = 1; i <= kDragSteps + 1; ++i) {
        const float t = std::min(1.f, static_cast<float>(i) / kDragSteps);
        const Type type = i > kDragSteps ? Type::PointerUp : Type::PointerMove;
        // Captures plain copies, not `cmd`, because it runs in later frames, after this call has
        // returned.
        auto place = [this, a, b, t, type, line]() -> std::optional<engine::InputEvent> {
            auto pa = _hooks.stationScreenPosition ? _hooks.stationScreenPosition(a) : std::nullopt;
            auto pb = _hooks.stationScreenPosition ? _hooks.stationScreenPosition(b) : std::nullopt;
            if (!pa || !pb) {
                Fail(line, "a station of the drag left the map");
                return std::nullopt;
            }
            // The last move and the release take the second station's position directly, free of
            // interpolation rounding.
            return Pointer(type, t >= 1.f ? *pb : engine::Vec2::Lerp(*pa, *pb, t));
        };
        _pending.push_back(Frame{{}, place, {}, {}, line});
    }
}

// Runs in every input phase, so it must return at once for frames without a press.
void ScriptRunner::PressInFrame() {
    if (!_current || _current->press.empty()) return;
    // The name is taken out and cleared before the hook runs, so the same frame cannot click the
    // button twice.
    std::string name = std::move(_current->press);
    _current->press.clear();
    if (!_hooks.pressButton || !_hooks.pressButton(name))
        Fail(_current->line, "cannot press the button " + name);
}

// Only counts and logs; callers decide for themselves whether to drop the rest of their command.
void ScriptRunner::Fail(int line, const std::string& message) {
    ++_failures;
    engine::Log::Error(_fileName + ":" + std::to_string(line) + ": " + message);
}

}  // namespace game
