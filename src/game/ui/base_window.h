#pragma once
// The base of every window: one scene object per window, shown and closed by the
// window manager. The hooks whose names begin with On do nothing here; windows override
// them. Show is not virtual: every window comes forward and wakes up the same way.
#include <any>

#include "engine/component.h"

namespace game {

class BaseWindow : public engine::ComponentT<BaseWindow> {
public:
    // A permanent window is never put on the opened-window stack and is not closed when
    // another window replaces the current one, unless the show call forces it.
    bool isPermanent = false;

    // Deactivates an active window, then calls OnWindowClose. An inactive window is left
    // alone (no OnWindowClose).
    virtual void Close(std::any closeParam);
    virtual void OnWindowClose() {}
    // Called when a show activates the window.
    virtual void OnWindowShow(std::any showParams) { (void)showParams; }
    // Called when a show finds the window already active.
    virtual void OnWindowActivate(std::any showParams) { (void)showParams; }

    // Moves the window in front of its siblings; activates it and calls OnWindowShow, or
    // calls OnWindowActivate when it was active already.
    void Show(std::any showParams);
};

}  // namespace game
