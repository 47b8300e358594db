#include "engine/ui/safe_area_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/screen.h"

namespace engine {

void SafeAreaFitter::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    Vec2 s = Screen::size();
    Rect a = Screen::safeArea();
    // Anchors are fractions with y up; the safe area has a top-left origin.
    rt->anchorMin = {a.x / s.x, (s.y - (a.y + a.h)) / s.y};
    rt->anchorMax = {(a.x + a.w) / s.x, (s.y - a.y) / s.y};
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    _applied = a;
    _screen = s;
    onApplied.Raise();
}

void SafeAreaFitter::Update() {
    if (Screen::safeArea() != _applied || Screen::size() != _screen) Apply();
}

}  // namespace engine
