#pragma once
// The windows of the screen UI, known by their class. A window is shown either in place
// of the current one (closeOther) or on top of it; the opened windows form a stack whose
// top is the current window. The game window is always underneath; the settings window
// opens over it and closing it uncovers the game window again.
//
// The stack and the class table are static, as every part of the game reaches them
// through the static calls; the manager of the game scene registers itself when it
// starts. When that manager goes (its scene is unloaded) the stack and the table are
// emptied with it, so they never point at windows of an unloaded scene.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "game/ui/base_window.h"

namespace game {

class WindowManager : public engine::ComponentT<WindowManager> {
public:
    // The live manager: set by Init, cleared when the manager is destroyed.
    static WindowManager* instance;
    // Every window of the scene; a replacing show visits them in this order.
    std::vector<BaseWindow*> windows;

    // Registers `windowManager` and fills the class table when none is registered yet.
    static void Init(WindowManager* windowManager);
    // Files each window under its exact class and hides it.
    void FillWindowsDict();

    // The window of exactly this class from `windows`, or null.
    static BaseWindow* GetWindowInstance(std::type_index window);
    template <class T>
    static T* GetWindowInstance() {
        return static_cast<T*>(GetWindowInstance(std::type_index(typeid(T))));
    }

    // Shows the window of a class. closeOther: it replaces the current window (other
    // non-permanent windows, or every other window with force, are closed); otherwise it
    // opens on top and nothing else changes.
    static void ShowWindow(std::type_index window, bool closeOther, bool force, std::any showParams = {});
    template <class T>
    static void ShowWindow(bool closeOther, bool force, std::any showParams = {}) {
        ShowWindow(std::type_index(typeid(T)), closeOther, force, std::move(showParams));
    }
    // Closes the current window and takes it off the stack; the window below becomes
    // current without being shown anew.
    static void CloseCurrentWindow(std::any closeParam = {});
    // Takes a window off the stack (callers pass the current window).
    static void RemoveWindowFromOpenedList(BaseWindow* baseWindow);
    // Shows the window that was current before the last replacing show, if any.
    static void OnBackButtonClicked();
    // The top of the stack, or null.
    static BaseWindow* CurrentWindow();
    static const std::vector<BaseWindow*>& OpenedWindows() { return _openedWindows; }
    // The names of the stacked windows' objects, bottom first (the state dump's "windows").
    static std::vector<std::string> OpenedWindowNames();

    // Sends the player to the loader when the save is not loaded yet; otherwise
    // registers, hides every window and shows the game window.
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override {
        for (BaseWindow*& w : windows) w = map.Map(w);
    }

private:
    // Registers the scene's manager when none is; false when there is none at all.
    static bool EnsureManager();
    static bool IsOpened(const BaseWindow* window);
    static void Forget();

    static std::vector<BaseWindow*> _openedWindows;
    static std::map<std::type_index, BaseWindow*> _windowDict;
    static std::optional<std::type_index> _prevWindow;
};

}  // namespace game
