/*
 * Turns pointer events into a pressed look and a click, checking afresh each time the button's own
 * flag and the canvas groups on its object and ancestors. The look goes into the graphic's
 * stateTint, which is multiplied into its colour at drawing.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Asked every frame by every button: walk the groups without gathering them.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->destroyed() && !g->interactable)
                return false;
    return true;
}

Graphic* Button::graphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Button::ApplyLook() {
    // The disabled tint wins over the pressed one, so a button disabled while held still dims.
    if (Graphic* g = graphic())
        g->stateTint = !IsInteractable() ? disabledTint : _pressed ? pressedTint : Color{1, 1, 1, 1};
}

void Button::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
