#pragma once
// What a play script (--script) needs from the scenes: where a station is on the screen
// and how to click a button by its object name. The script runner itself knows no scene.
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "game/devtools/script_runner.h"

namespace engine {
class Engine;
class GameObject;
}

namespace scenes {

// ---- stations ----------------------------------------------------------------------------
// The map scene installs a locator once its stations exist (station id → screen pixels,
// nullopt for an id it does not know) and clears it (an empty function) when they go.
// Until one is installed no station can be found. It is cleared when the engine shuts down.
using StationLocator = std::function<std::optional<engine::Vec2>(int stationId)>;
void SetStationLocator(StationLocator locator);
std::optional<engine::Vec2> StationScreenPosition(int stationId);

// ---- buttons -----------------------------------------------------------------------------
// A way to click one kind of clickable component: it clicks the object and returns true
// when the object has that kind, false otherwise. Registering a kind again replaces it,
// so a scene builder may register on every build.
using PressHandler = std::function<bool(engine::GameObject&)>;
void RegisterPressHandler(const std::string& kind, PressHandler handler);

// The plainest clickable: an object with this component runs `onPress` when a script
// presses it. Scenes use it for controls that have no button component of their own.
class ScriptPressable : public engine::ComponentT<ScriptPressable> {
public:
    std::function<void()> onPress;
};

// Clicks the first active object with this name in the loaded scenes (searched depth
// first, active scene first). False, with a logged reason, when there is no such active
// object or nothing on it can be clicked.
bool PressButton(engine::Engine& engine, const std::string& name);

// The hooks of a script run in this engine: stations through the locator, buttons
// through PressButton, screenshots of the platform's last frame, the state dump.
game::ScriptHooks MakeScriptHooks(engine::Engine& engine);

}  // namespace scenes
