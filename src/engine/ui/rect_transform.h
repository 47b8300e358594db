#pragma once
// The layout of one UI object inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (0,0 bottom left, 1,1 top right); when both anchors meet, the
// object has a fixed size `sizeDelta`, otherwise it stretches between them and
// `sizeDelta` adds to that size. The anchored position, the offset of the pivot from the
// anchors, is the object's local position (x, y), so position tweens move UI too.
// The object's local scale scales it (and its children) about its pivot.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class RectTransform : public ComponentT<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Anchors at the corners of the parent, no offsets: fills the parent.
    void Stretch();
    // Fixed size at one anchor point (the pivot on it).
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {});

    // The rectangle inside a parent rectangle (both in canvas units, y up).
    Rect LayoutIn(const Rect& parent) const;

    // Where the object is on screen now (walks up to its canvas).
    UiFrame ComputeFrame() const;
    Rect screenRect() const { return ComputeFrame().ScreenRect(); }
    Vec2 screenPivot() const;
    // The anchored position that puts the pivot on a screen point.
    Vec2 AnchoredPositionForScreenPoint(Vec2 screen) const;
    // The same against the parent's frame the caller already has (many siblings placed
    // in one frame need it only once).
    Vec2 AnchoredPositionForScreenPoint(Vec2 screen, const UiFrame& parentFrame) const;
};

}  // namespace engine
