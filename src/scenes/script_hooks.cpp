/*
 * Gives play scripts their way into the scenes: finding a station on screen, pressing a control by
 * object name, taking a screenshot and dumping the state. The station locator and the list of
 * press handlers are function-local statics shared by the whole program. MakeScriptHooks wraps
 * these functions for the script runner.
 */
#include "scenes/script_hooks.h"

#include "engine/ui/button.h"

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "scenes/state_dump.h"

namespace scenes {

namespace {

StationLocator& Locator() {
    static StationLocator locator;
    static bool hooked = false;
    // The shutdown handler is added only once, on first use; the address of the static serves as
    // its key.
    if (!hooked) {
        hooked = true;
        engine::Engine::onShutdown().Add(&locator, [] { locator = nullptr; });
    }
    return locator;
}

std::vector<std::pair<std::string, PressHandler>>& Handlers() {
    // Tried in this order, so an object with both components runs its ScriptPressable first and
    // reaches the Button only if that one refuses.
    static std::vector<std::pair<std::string, PressHandler>> handlers{
        {"ScriptPressable", [](engine::GameObject& o) {
             auto* p = o.GetComponent<ScriptPressable>();
             if (!p || !p->enabled() || !p->onPress) return false;
             p->onPress();
             return true;
         }},
        // The game's UI buttons: a press is a click, refused (and reported) while the
        // button cannot be pressed, as a finger's would be.
        {"Button", [](engine::GameObject& o) {
             auto* b = o.GetComponent<engine::Button>();
             if (!b || !b->IsInteractable()) return false;
             b->onClick.Raise();
             return true;
         }}};
    return handlers;
}

// Depth first; remembers an inactive match so the error can say the button is hidden.
engine::GameObject* FindActive(engine::GameObject* o, const std::string& name, bool& sawHidden) {
    if (o->destroyed()) return nullptr;
    if (o->name == name) {
        if (o->activeInHierarchy()) return o;
        // A hidden match does not end the search: if two objects are named "Close" and the first
        // is inactive, the second can still be found.
        sawHidden = true;
    }
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (auto* found = FindActive(o->GetChild(i), name, sawHidden)) return found;
    return nullptr;
}

}  // namespace

void SetStationLocator(StationLocator locator) { Locator() = std::move(locator); }

std::optional<engine::Vec2> StationScreenPosition(int stationId) {
    const StationLocator& locator = Locator();
    if (!locator) return std::nullopt;
    return locator(stationId);
}

void RegisterPressHandler(const std::string& kind, PressHandler handler) {
    // A known kind keeps its place in the list, so replacing a handler does not change the order
    // of trying.
    for (auto& [k, h] : Handlers())
        if (k == kind) {
            h = std::move(handler);
            return;
        }
    Handlers().emplace_back(kind, std::move(handler));
}

bool PressButton(engine::Engine& engine, const std::string& name) {
    engine::GameObject* target = nullptr;
    bool sawHidden = false;
    for (engine::Scene* s : engine.loadedScenes()) {
        for (size_t i = 0; i < s->RootCount() && !target; ++i)
            target = FindActive(s->GetRoot(i), name, sawHidden);
        if (target) break;
    }
    if (!target) {
        engine::Log::Error(sawHidden ? "The button " + name + " is hidden"
                                     : "There is no button named " + name);
        return false;
    }
    // Copied: a click may register handlers of its own.
    auto handlers = Handlers();
    // A handler that returns false passes the object on to the next one; the error below is logged
    // only when none accepted it.
    for (auto& [kind, handler] : handlers)
        if (handler && handler(*target)) return true;
    engine::Log::Error("The object " + name + " cannot be pressed");
    return false;
}

// Three of the hooks' functions concern the engine or its platform, and those that press buttons
// or take screenshots hold it by reference, so it must outlive the returned hooks.
game::ScriptHooks MakeScriptHooks(engine::Engine& engine) {
    game::ScriptHooks hooks;
    hooks.stationScreenPosition = [](int id) { return StationScreenPosition(id); };
    hooks.pressButton = [&engine](const std::string& name) { return PressButton(engine, name); };
    hooks.screenshot = [&engine](const std::string& path) {
        return engine.platform() && engine.platform()->SaveScreenshot(path);
    };
    hooks.dump = [](const std::string& path) { return WriteStateDump(path); };
    return hooks;
}

}  // namespace scenes
