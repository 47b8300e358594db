/*
 * Keeps the scene's windows in a static stack and decides which are shown, closed and current. A
 * manager's Start leads through Init, which files the windows by class, to the first ShowWindow. A
 * replacing show walks the registered manager's own list, while a show on top looks its window up
 * in the class table. Permanent windows are shown and closed but never enter the stack, so the
 * current window is never one of them. Forget empties all the static state together.
 */
#include "game/ui/window_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/game_window.h"

namespace game {

namespace {
constexpr int kStartUpScene = 0;
}

WindowManager* WindowManager::instance = nullptr;
std::vector<BaseWindow*> WindowManager::_openedWindows;
std::map<std::type_index, BaseWindow*> WindowManager::_windowDict;
std::optional<std::type_index> WindowManager::_prevWindow;

void WindowManager::Init(WindowManager* windowManager) {
    // The first manager to register wins; later calls do nothing until Forget has cleared the
    // instance.
    if (instance || !windowManager) return;
    instance = windowManager;
    static bool hooked = false;
    // The flag outlives each manager, so the shutdown handler is added once however many managers
    // register in turn.
    if (!hooked) {
        hooked = true;
        engine::Engine::onShutdown().Add(&instance, [] { Forget(); });
    }
    windowManager->FillWindowsDict();
}

void WindowManager::FillWindowsDict() {
    for (BaseWindow* w : windows) {
        if (!w) continue;
        std::type_index type(typeid(*w));
        if (_windowDict.count(type)) {
            engine::Log::Warning(std::string("Window class listed twice: ") + type.name());
            continue;
        }
        _windowDict.emplace(type, w);
        w->gameObject()->SetActive(false);
    }
}

BaseWindow* WindowManager::GetWindowInstance(std::type_index window) {
    if (!EnsureManager()) return nullptr;
    for (BaseWindow* w : instance->windows)
        if (w && std::type_index(typeid(*w)) == window) return w;
    return nullptr;
}

bool WindowManager::EnsureManager() {
    if (instance) return true;
    // A static call can come before the manager's Start. The manager found here is registered at
    // once, and the Init in its Start then returns early.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        if (auto* m = e->FindObjectOfType<WindowManager>(true)) Init(m);
    return instance != nullptr;
}

bool WindowManager::IsOpened(const BaseWindow* window) {
    return std::find(_openedWindows.begin(), _openedWindows.end(), window) != _openedWindows.end();
}

void WindowManager::ShowWindow(std::type_index window, bool closeOther, bool force, std::any showParams) {
    if (!EnsureManager()) {
        engine::Log::Error(std::string("No window manager to show ") + window.name());
        return;
    }
    BaseWindow* current = CurrentWindow();
    if (current && closeOther) {
        _prevWindow = std::type_index(typeid(*current));
        // The wanted window is already on top: it is activated with the new parameters instead of
        // being closed and shown again.
        if (*_prevWindow == window) {
            current->OnWindowActivate(std::move(showParams));
            return;
        }
        current->Close({});
        RemoveWindowFromOpenedList(current);
    }
    if (closeOther) {
        for (BaseWindow* w : instance->windows) {
            if (!w) continue;
            if (std::type_index(typeid(*w)) == window) {
                // The parameters are copied, not moved, because the loop goes on and may meet
                // another window of this class.
                w->Show(showParams);
                if (!w->isPermanent && !IsOpened(w)) _openedWindows.push_back(w);
            } else if (!w->isPermanent || force) {
                // Close is also called on windows that are not open, so it must bear being called
                // on a closed one.
                w->Close({});
                _openedWindows.erase(std::remove(_openedWindows.begin(), _openedWindows.end(), w),
                                     _openedWindows.end());
            }
        }
        return;
    }
    auto it = _windowDict.find(window);
    if (it == _windowDict.end()) {
        engine::Log::Error(std::string("The window manager has no window of class ") + window.name());
        return;
    }
    BaseWindow* w = it->second;
    w->Show(std::move(showParams));
    // A permanent window stays off the stack here too, as everywhere else.
    if (!w->isPermanent && !IsOpened(w)) _openedWindows.push_back(w);
}

void WindowManager::CloseCurrentWindow(std::any closeParam) {
    BaseWindow* current = CurrentWindow();
    if (!current) return;
    current->Close(std::move(closeParam));
    RemoveWindowFromOpenedList(current);
}

void WindowManager::RemoveWindowFromOpenedList(BaseWindow* baseWindow) {
    // The last entry that is this window: the top of the stack for every caller.
    for (auto it = _openedWindows.rbegin(); it != _openedWindows.rend(); ++it)
        if (*it == baseWindow) {
            // A reverse iterator's base lies one element past it, so the next one's base is the
            // element itself: removing B from [A, B] leaves [A].
            _openedWindows.erase(std::next(it).base());
            return;
        }
}

void WindowManager::OnBackButtonClicked() {
    // The replacing show records the window it leaves, so going back twice returns to the start:
    // from B to A, then from A to B.
    if (_prevWindow) ShowWindow(*_prevWindow, true, false);
}

BaseWindow* WindowManager::CurrentWindow() {
    return _openedWindows.empty() ? nullptr : _openedWindows.back();
}

std::vector<std::string> WindowManager::OpenedWindowNames() {
    std::vector<std::string> names;
    for (BaseWindow* w : _openedWindows) names.push_back(w->gameObject()->name);
    return names;
}

void WindowManager::Start() {
    if (!UserDBManager::WasInited()) {
        // The start-up scene opens the save and brings the game scene back.
        engine::Engine::Current().LoadScene(kStartUpScene);
        return;
    }
    Init(this);
    ShowWindow<GameWindow>(true, false);
}

void WindowManager::OnDestroy() {
    // A manager that never became the registered one must not wipe the live one's stack when it is
    // destroyed.
    if (instance == this) Forget();
}

void WindowManager::Forget() {
    instance = nullptr;
    _openedWindows.clear();
    _windowDict.clear();
    _prevWindow.reset();
}

}  // namespace game
