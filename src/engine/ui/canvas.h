#pragma once
// A screen-space UI root drawn over the world. It is laid out at a reference resolution
// (portrait 1080×1920) and scaled to the screen: `matchWidthOrHeight` 0 matches the
// widths, 1 the heights, in between blends the two (logarithmically, so 0.5 treats a
// screen twice as wide and half as tall as the reference like the reference).
// Its subtree is drawn in tree order; canvases are drawn by `sortingOrder`, then tree order.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class GameObject;
class Graphic;

class Canvas : public ComponentT<Canvas> {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units.
    Vec2 size() const;
    UiFrame RootFrame() const;

    // Draws the canvas's subtree.
    void Draw(DrawList& list, const std::string& language) const;
    // The topmost raycast target under a screen point, or null. Targets under a canvas
    // group that does not block raycasts are passed over.
    Graphic* Raycast(Vec2 screen) const;

    void Awake() override;

    // Layout helpers shared with RectTransform.
    static UiFrame ScreenFrame(float scale);
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
    // The frame of any object in a UI tree (walking up to its canvas).
    static UiFrame FrameOf(const GameObject* object);
    // The same, worked out once a frame: for the late update of the many elements that
    // follow map points under one parent (flying coins, purchase buttons), when the
    // layout of the frame is settled.
    static UiFrame FrameOfThisFrame(const GameObject* object);
};

}  // namespace engine
