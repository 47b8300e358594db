/*
 * Works out a UI object's rectangle from its anchors, pivot and size, and solves the reverse
 * problem of placing its pivot on a screen point. The anchored position lives in the transform's
 * local x and y, so layout always reads the current value.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world/screen.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

// For example, in a parent 1000 wide from x = 0, anchors 0 and 1 with a size delta of -40 give a
// width of 960; a centred pivot lands at 500, so the rectangle starts at x = 20.
Rect RectTransform::LayoutIn(const Rect& parent) const {
    Vec2 a0{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 a1{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 size = (a1 - a0) + sizeDelta;
    Vec2 pivotAt = a0 + Vec2{(a1.x - a0.x) * pivot.x, (a1.y - a0.y) * pivot.y} + anchoredPosition();
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

UiFrame RectTransform::ComputeFrame() const { return Canvas::FrameOf(gameObject()); }

Vec2 RectTransform::screenPivot() const {
    UiFrame f = ComputeFrame();
    return f.space.Map({f.rect.x + f.rect.w * pivot.x, f.rect.y + f.rect.h * pivot.y});
}

Vec2 RectTransform::AnchoredPositionForScreenPoint(Vec2 screen) const {
    const GameObject* p = gameObject()->parent();
    return AnchoredPositionForScreenPoint(screen, p ? Canvas::FrameOf(p) : Canvas::ScreenFrame(1));
}

Vec2 RectTransform::AnchoredPositionForScreenPoint(Vec2 screen, const UiFrame& parent) const {
    Vec2 want = parent.space.Unmap(screen);
    Rect r = LayoutIn(parent.rect);
    Vec2 now{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    // Moving the anchored position moves the pivot by the same amount, so adding the gap is exact.
    return anchoredPosition() + (want - now);
}

}  // namespace engine
