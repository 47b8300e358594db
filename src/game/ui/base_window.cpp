/*
 * Switches a window's object on and off and calls the matching hook.
 */
#include "game/ui/base_window.h"

#include "engine/game_object.h"

namespace game {

void BaseWindow::Close(std::any) {
    engine::GameObject* o = gameObject();
    if (!o || !o->activeSelf()) return;
    o->SetActive(false);
    OnWindowClose();
}

void BaseWindow::Show(std::any showParams) {
    engine::GameObject* o = gameObject();
    if (!o) return;
    o->SetAsLastSibling();
    // A window active itself but under an inactive parent also takes this path and gets
    // OnWindowShow.
    if (!o->activeInHierarchy()) {
        o->SetActive(true);
        OnWindowShow(std::move(showParams));
    } else {
        OnWindowActivate(std::move(showParams));
    }
}

}  // namespace game
