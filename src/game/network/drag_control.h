#pragma once
// A touch target on the map: a press and release close together is a tap, a drag
// reports the finger's world position at the object's depth. Stations derive from it.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace game {

class DragControl : public engine::Component {
public:
    engine::Event<DragControl*> onBeginDrag;
    engine::Event<engine::Vec3> onDrag;
    engine::Event<engine::Vec3> onEndDrag;
    engine::Event<> onPointerUp;

    bool HandlesPointer() const override { return true; }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The tutorial blocks the drag of stations it does not point at; taps still count.
    bool Block() { return _dragBlocked = true; }
    bool Unblock() { return _dragBlocked = false; }
    bool Blocked() const { return _dragBlocked; }

protected:
    DragControl() = default;
    // A copy listens to nothing and has not been touched.
    DragControl(const DragControl& o) : engine::Component(o), _dragBlocked(o._dragBlocked) {}

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& e) const;

    engine::Vec3 _dragOffset;
    engine::Vec2 _fingerPosition;
    int _fingerId = 0;
    bool _dragStarted = false;
    bool _dragBlocked = false;
};

}  // namespace game
