#pragma once
// Turns the frame's pointer events (mouse and touch, real or injected) into pointer
// handler calls and camera gestures. Runs in the frame's input phase.
//
// A press goes to the UI first: the topmost raycast target of the canvases (canvas groups
// that do not block raycasts let it through). When no UI is hit, the world is asked: the
// colliders under the point through the main camera, topmost by the sorting of the
// object's renderer, then by tree order. The press belongs to the first component up the
// parent chain of what was hit that HandlesPointer(); it gets OnPointerDown, then, once
// the pointer has moved past the drag threshold, OnBeginDrag and OnDrag, and on release
// OnPointerUp and either OnEndDrag or OnPointerClick.
//
// A press on nothing (no UI, no collider) is free: one free pointer that moves past the
// threshold pans, two free pointers pinch, a free press released without moving is a tap
// on the empty map. The mouse wheel zooms at the mouse.
#include <vector>

#include "engine/engine.h"
#include "engine/event.h"
#include "engine/component.h"

namespace engine {

class InputSystem {
public:
    explicit InputSystem(Engine& e);
    static InputSystem& Get();
    static InputSystem* GetIfExists();

    // Movement in pixels at the reference height (1920) that turns a press into a drag.
    float dragThreshold = 10;
    // Zoom factor of one wheel step.
    float wheelZoomStep = 1.1f;

    Event<const PointerEventData&> onFingerDown;  // every press, whatever it hits
    Event<const PointerEventData&> onFingerUp;
    Event<Vec2> onPan;                // screen delta of a free one-pointer drag
    Event<> onPanEnd;
    Event<float, Vec2> onZoom;        // factor (> 1: closer) and screen focus
    Event<const PointerEventData&> onTapEmpty;

    // Product of this frame's pinch factors; exactly 1 when nobody pinched this frame.
    float pinchRatio() const { return _pinchRatio; }
    float thresholdPixels() const;
    size_t pointersDown() const { return _pointers.size(); }
    bool IsPointerOverUI(int pointerId) const;

    void Process(const std::vector<InputEvent>& events);

    // What a press at a screen point would hit (for tests and scripted input).
    struct Hit {
        Component* handler = nullptr;  // the pointer handler, if any
        bool ui = false;               // a UI raycast target was hit
        bool world = false;            // a collider was hit
    };
    Hit HitTest(Vec2 screen) const;

private:
    struct Pointer {
        int id;
        Vec2 pressPos, lastPos;
        Component* handler = nullptr;
        bool ui = false, world = false;
        bool dragging = false, panning = false, pinched = false;
        bool free() const { return !handler && !ui && !world; }
    };
    Pointer* Find(int id);
    void Down(const InputEvent& e);
    void Move(const InputEvent& e);
    void Up(const InputEvent& e);
    void Wheel(const InputEvent& e);
    PointerEventData Data(const Pointer& p, Vec2 pos, Vec2 delta) const;
    bool Alive(Component* c) const;
    std::vector<Pointer*> FreePointers();

    Engine& _engine;
    std::vector<Pointer> _pointers;
    Vec2 _mouse;
    float _pinchRatio = 1;
};

}  // namespace engine
