/*
 * Turns each frame's input events into handler calls and gesture events, in the order they arrive.
 * A press is hit-tested once, when it goes down, and the result is kept in a Pointer record; moves
 * and the release follow that record and never test again. The record holds a plain component
 * pointer across frames, so Alive checks it before the handler calls. A record with no handler, UI
 * or collider is free and drives panning, pinching and taps.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/game_object.h"
#include "engine/per_engine.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "engine/world/renderer2d.h"
#include "engine/world/screen.h"
#include "engine/world/tree_order.h"

namespace engine {

InputSystem::InputSystem(Engine& e) : _engine(e) {
    e.AddSystem(Phase::Input, this, [this] { Process(_engine.frameEvents()); });
}

InputSystem& InputSystem::Get() { return PerEngine<InputSystem>::Get(); }
InputSystem* InputSystem::GetIfExists() { return PerEngine<InputSystem>::GetIfExists(); }

float InputSystem::thresholdPixels() const {
    // At height 1920 the factor is 1 and the default threshold 10 pixels; at 960 it is 5. The 0.25
    // floor applies from height 480 down, giving 2.5 pixels.
    return dragThreshold * std::max(0.25f, Screen::height() / 1920.f);
}

namespace {
// Starts at the object itself and takes the first enabled handler in component order before moving
// to the parent. Null when the chain has none.
Component* HandlerUpFrom(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->destroyed() && c->enabled() && c->HandlesPointer()) return c.get();
    return nullptr;
}

// The INT_MIN defaults place an object without an enabled renderer below those drawn on ordinary
// layers.
struct SortKey {
    int layer = INT_MIN, order = INT_MIN;
};
SortKey KeyOf(const GameObject* o) {
    SortKey k;
    for (auto* r : o->GetComponents<Renderer2D>()) {
        if (!r->enabled()) continue;
        if (r->sortingLayer > k.layer || (r->sortingLayer == k.layer && r->sortingOrder > k.order))
            k = {r->sortingLayer, r->sortingOrder};
    }
    return k;
}
}  // namespace

// A UI hit ends the search even when no handler is found, so such a press neither reaches the
// world nor counts as free.
InputSystem::Hit InputSystem::HitTest(Vec2 screen) const {
    Hit h;
    // UI: canvases from the top down.
    auto canvases = _engine.FindObjectsOfType<Canvas>();
    // Ascending order walked backwards: among canvases with equal sortingOrder, the later one in
    // the found list is asked first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->isActiveAndEnabled()) continue;
        if (Graphic* g = (*it)->Raycast(screen)) {
            h.ui = true;
            h.handler = HandlerUpFrom(g->gameObject());
            return h;
        }
    }
    // World: the topmost collider under the point.
    Camera* cam = Camera::main();
    if (!cam || !PerEngine<Physics2D>::GetIfExists()) return h;
    auto hits = Physics2D::OverlapPointAll(cam->ScreenToWorld(screen).xy());
    GameObject* best = nullptr;
    SortKey bestKey;
    for (Collider2D* c : hits) {
        GameObject* o = c->gameObject();
        SortKey k = KeyOf(o);
        // Layer outweighs order: layer 1, order 0 beats layer 0, order 50. On a full tie the
        // object later in tree order wins.
        bool above = !best || k.layer > bestKey.layer ||
                     (k.layer == bestKey.layer &&
                      (k.order > bestKey.order || (k.order == bestKey.order && TreeOrderLess(best, o))));
        if (above) {
            best = o;
            bestKey = k;
        }
    }
    if (best) {
        h.world = true;
        h.handler = HandlerUpFrom(best);
    }
    return h;
}

// Answers from the press, not the current position; a pointer that is not down, such as a hovering
// mouse, gives false.
bool InputSystem::IsPointerOverUI(int pointerId) const {
    for (auto& p : _pointers)
        if (p.id == pointerId) return p.ui;
    return false;
}

// The result points into _pointers, so adding or erasing a record can invalidate it.
InputSystem::Pointer* InputSystem::Find(int id) {
    for (auto& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The handler may have been freed since the press, so its address is looked up in the engine's
// list before it is dereferenced.
bool InputSystem::Alive(Component* c) const {
    if (!c) return false;
    const auto& all = _engine.components();
    if (std::find(all.begin(), all.end(), c) == all.end()) return false;
    return !c->destroyed() && c->isActiveAndEnabled();
}

PointerEventData InputSystem::Data(const Pointer& p, Vec2 pos, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = pos;
    d.pressPosition = p.pressPos;
    d.delta = delta;
    d.dragging = p.dragging;
    Camera* cam = Camera::main();
    d.worldPosition = cam ? cam->ScreenToWorld(pos) : Vec3(pos);
    return d;
}

std::vector<InputSystem::Pointer*> InputSystem::FreePointers() {
    std::vector<Pointer*> out;
    for (auto& p : _pointers)
        if (p.free()) out.push_back(&p);
    return out;
}

void InputSystem::Process(const std::vector<InputEvent>& events) {
    // Starting from 1 limits the product to the events of this call.
    _pinchRatio = 1;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: Down(e); break;
            case InputEvent::Type::PointerMove: Move(e); break;
            case InputEvent::Type::PointerUp: Up(e); break;
            case InputEvent::Type::Wheel: Wheel(e); break;
            default: break;
        }
    }
}

void InputSystem::Down(const InputEvent& e) {
    if (e.pointerId == 0) _mouse = e.position;
    if (Find(e.pointerId)) return;  // already down
    Hit h = HitTest(e.position);
    Pointer p{e.pointerId, e.position, e.position, h.handler, h.ui, h.world};
    _pointers.push_back(p);
    PointerEventData d = Data(p, e.position, {});
    onFingerDown.Raise(d);
    // The record is looked up again because onFingerDown listeners have run since it was stored,
    // and the handler may be gone too.
    if (Pointer* q = Find(e.pointerId); q && Alive(q->handler)) q->handler->OnPointerDown(d);
}

void InputSystem::Move(const InputEvent& e) {
    if (e.pointerId == 0) _mouse = e.position;
    Pointer* p = Find(e.pointerId);
    if (!p) return;  // hovering
    Vec2 prev = p->lastPos;
    p->lastPos = e.position;
    Vec2 delta = e.position - prev;
    bool beyond = Vec2::Distance(e.position, p->pressPos) > thresholdPixels();

    if (p->handler) {
        // A press whose handler is gone stays recorded but not free, so it cannot turn into a pan
        // or pinch.
        if (!Alive(p->handler)) return;
        Component* h = p->handler;
        if (!p->dragging && beyond) {
            // Set before Data so that OnBeginDrag already sees dragging as true. The same move
            // then also sends OnDrag, with the delta of that move only.
            p->dragging = true;
            PointerEventData d = Data(*p, e.position, delta);
            h->OnBeginDrag(d);
            if (!Alive(h)) return;
        }
        if (p->dragging) {
            PointerEventData d = Data(*p, e.position, delta);
            h->OnDrag(d);
        }
        return;
    }
    if (!p->free()) {
        if (beyond) p->dragging = true;
        return;
    }

    auto freePointers = FreePointers();
    if (freePointers.size() >= 2) {
        // Pinch between the first two free pointers.
        Pointer* a = freePointers[0];
        Pointer* b = freePointers[1];
        // Further fingers do not affect the pinch, though their lastPos is kept current.
        if (p != a && p != b) return;
        Pointer* other = p == a ? b : a;
        float before = Vec2::Distance(prev, other->lastPos);
        float after = Vec2::Distance(e.position, other->lastPos);
        // Stays set until release, so the finger left over after a pinch neither pans nor taps.
        a->pinched = b->pinched = true;
        if (a->panning || b->panning) {
            a->panning = b->panning = false;
            onPanEnd.Raise();
        }
        if (before > 1e-3f && after > 1e-3f) {
            // One finger moves per event: a gap going from 100 to 110 gives 1.1, and the other
            // finger widening it to 121 gives 1.1 again, so the frame's ratio is 1.21.
            float factor = after / before;
            _pinchRatio *= factor;
            onZoom.Raise(factor, (e.position + other->lastPos) * 0.5f);
        }
        return;
    }
    if (!p->panning && !p->pinched && beyond) {
        p->panning = p->dragging = true;
        onPan.Raise(e.position - p->pressPos);  // the whole way since the press
        return;
    }
    if (p->panning) onPan.Raise(delta);
}

void InputSystem::Up(const InputEvent& e) {
    Pointer* found = Find(e.pointerId);
    if (!found) return;
    if (e.pointerId == 0) _mouse = e.position;
    // Copied because erasing invalidates found. The record is removed before the callbacks, so
    // they no longer see this pointer as down.
    Pointer p = *found;
    _pointers.erase(_pointers.begin() + (found - _pointers.data()));
    p.lastPos = e.position;
    PointerEventData d = Data(p, e.position, {});
    if (p.handler) {
        if (Alive(p.handler)) {
            p.handler->OnPointerUp(d);
            // OnPointerUp may have destroyed or disabled the handler, so it is checked again
            // before the second call.
            if (Alive(p.handler)) {
                if (p.dragging)
                    p.handler->OnEndDrag(d);
                else
                    p.handler->OnPointerClick(d);
            }
        }
    } else if (p.free()) {
        if (p.panning)
            onPanEnd.Raise();
        else if (!p.pinched && !p.dragging)
            onTapEmpty.Raise(d);
    }
    onFingerUp.Raise(d);
}

void InputSystem::Wheel(const InputEvent& e) {
    if (e.wheel == 0) return;
    // A position of exactly (0, 0) is taken as absent and replaced by the last known mouse
    // position.
    Vec2 at = e.position == Vec2{} ? _mouse : e.position;
    if (HitTest(at).ui) return;
    // Steps multiply: with 1.1, two steps give 1.21 and minus one about 0.91. The pinch ratio is
    // left alone.
    onZoom.Raise(std::pow(wheelZoomStep, e.wheel), at);
}

}  // namespace engine
