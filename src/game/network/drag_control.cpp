/*
 * Turns pointer callbacks into drag and tap events. A press records the finger and its position,
 * the start of a drag fixes a depth offset that later drag points reuse, and a release is judged
 * against the recorded press. Blocking silences the drag events only.
 */
#include "game/network/drag_control.h"

#include "engine/game_object.h"
#include "game/core/game_settings.h"

namespace game {

engine::Vec3 DragControl::WorldPoint(const engine::PointerEventData& e) const {
    return e.worldPosition + _dragOffset;
}

void DragControl::OnPointerDown(engine::PointerEventData& e) {
    _fingerId = e.pointerId;
    _fingerPosition = e.position;
}

void DragControl::OnBeginDrag(engine::PointerEventData& e) {
    if (_dragBlocked) return;
    _dragStarted = true;
    // Only z is corrected: with the object at z 5 and the pointer at z 0 the offset is (0, 0, 5).
    _dragOffset = {0, 0, gameObject()->position().z - e.worldPosition.z};
    onBeginDrag.Raise(this);
}

void DragControl::OnDrag(engine::PointerEventData& e) {
    if (_dragBlocked || !_dragStarted) return;
    onDrag.Raise(WorldPoint(e));
}

void DragControl::OnEndDrag(engine::PointerEventData& e) {
    if (_dragBlocked) return;
    onEndDrag.Raise(WorldPoint(e));
}

void DragControl::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != _fingerId) return;
    // The setting is squared once more here, so it reads as a plain distance.
    const float range = GameSettings::Instance().fingerReleaseSqrRange;
    if ((e.position - _fingerPosition).SqrLength() <= range * range) onPointerUp.Raise();
}

}  // namespace game
