/*
 * Re-places an object each time the observed fitter reports. Observe, run from Awake and Start,
 * moves the subscription if the observed field has changed, and OnDestroy ends it; ReversePosition
 * does the placing, through layout coordinates or by a brief change of parent.
 */
#include "game/ui/canvas_helper_reverser.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"

namespace game {

void CanvasHelperReverser::Observe() {
    if (_observed == CanvasHelperToObserve) return;
    if (_observed) _observed->onApplied.Remove(this);
    _observed = CanvasHelperToObserve;
    if (_observed) _observed->onApplied.Add(this, [this] { ReversePosition(); });
}

void CanvasHelperReverser::Start() {
    // Must be read before Observe, which makes the two equal.
    bool late = _observed != CanvasHelperToObserve;
    Observe();
    if (late) ReversePosition();
}

void CanvasHelperReverser::OnDestroy() {
    // The fitter may have been destroyed first.
    if (_observed && !_observed->destroyed()) _observed->onApplied.Remove(this);
    _observed = nullptr;
}

void CanvasHelperReverser::ReversePosition() {
    engine::GameObject* self = gameObject();
    if (!clearParent || !self) return;
    auto* rect = self->GetComponent<engine::RectTransform>();
    auto* target = clearParent->GetComponent<engine::RectTransform>();
    if (rect && target) {
        // UI objects are placed by layout rather than by transform: put the pivot on the
        // reference's pivot, as seen on screen.
        rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(target->screenPivot()));
        return;
    }
    engine::GameObject* parent = self->parent();
    int index = self->SiblingIndex();
    // Zero local position under clearParent is its world position; moving back keeps that
    // position, and the saved index is restored because reparenting can change it.
    self->SetParent(clearParent, true);
    self->transform.localPosition = {};
    self->SetParent(parent, true);
    self->SetSiblingIndex(index);
}

void CanvasHelperReverser::RemapReferences(const engine::CloneMap& map) {
    CanvasHelperToObserve = map.Map(CanvasHelperToObserve);
    clearParent = map.Map(clearParent);
}

}  // namespace game
