/*
 * Lays out, draws and hit-tests a UI tree. Layout starts from a root frame the size of the screen
 * in canvas units, and each child's frame is derived from its parent's, so nothing is stored on
 * the objects. Drawing and raycasting share one recursive walk, which keeps what is hit in step
 * with what is drawn.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/render_pass.h"
#include "engine/world/screen.h"

namespace engine {

void Canvas::Awake() {
    RenderPass::Get();
    InputSystem::Get();
}

float Canvas::scaleFactor() const {
    Vec2 s = Screen::size();
    float w = std::log2(std::max(s.x, 1.f) / std::max(referenceResolution.x, 1.f));
    // Worked in powers of two so that the blend is a geometric mean: a 2160×1920 screen against
    // 1080×1920 gives w = 1 and h = 0, and a match of 0.5 gives 2^0.5, about 1.41. The floors of 1
    // keep the logarithm and the division defined for an empty screen.
    float h = std::log2(std::max(s.y, 1.f) / std::max(referenceResolution.y, 1.f));
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

UiFrame Canvas::ScreenFrame(float scale) {
    Vec2 s = Screen::size();
    // The base is the bottom left pixel, since canvas y runs up and pixel y runs down.
    return {{0, 0, s.x / scale, s.y / scale}, {{0, s.y}, scale, scale}};
}

UiFrame Canvas::RootFrame() const { return ScreenFrame(scaleFactor()); }

UiFrame Canvas::ChildFrame(const UiFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;  // a plain object groups its children in its parent's rectangle
    UiFrame f;
    f.rect = rt->LayoutIn(parent.rect);
    Vec2 pv{f.rect.x + f.rect.w * rt->pivot.x, f.rect.y + f.rect.h * rt->pivot.y};
    Vec3 s = child.transform.localScale;
    // The rectangle stays unscaled; only the space changes, so children inherit the scale. The
    // pivot keeps its pixel.
    f.space = (s.x == 1 && s.y == 1) ? parent.space : parent.space.ScaledAbout(pv, {s.x, s.y});
    return f;
}

UiFrame Canvas::FrameOf(const GameObject* object) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = object; o; o = o->parent()) {
        if ((canvas = o->GetComponent<Canvas>())) break;
        chain.push_back(o);
    }
    UiFrame f = canvas ? canvas->RootFrame() : ScreenFrame(1);
    // The chain was gathered from the object upwards, so it is applied backwards: each frame needs
    // its parent's first. The canvas's own object is not in it, as the root frame stands for it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
    return f;
}

UiFrame Canvas::FrameOfThisFrame(const GameObject* object) {
    // A few parents a frame at most; kept per engine, as tests run several in turn.
    struct Entry {
        const Engine* engine = nullptr;
        const GameObject* object = nullptr;
        uint64_t frame = UINT64_MAX;
        UiFrame value;
    };
    static std::array<Entry, 4> cache;
    static size_t next = 0;
    const Engine* running = &Engine::Current();
    const uint64_t frame = running->time().frameCount;
    for (const Entry& e : cache)
        if (e.engine == running && e.object == object && e.frame == frame) return e.value;
    // Slots are reused in turn, so a fifth object in one frame pushes out the oldest entry.
    Entry& e = cache[next++ % cache.size()];
    e = {running, object, frame, FrameOf(object)};
    return e.value;
}

namespace {
struct Walker {
    DrawList* list = nullptr;
    const std::string* language = nullptr;
    // raycast
    Vec2 point;
    Graphic* hit = nullptr;

    void Visit(const GameObject& o, const UiFrame& frame, float alpha, bool blocks) {
        float a = alpha;
        bool b = blocks;
        // Groups are read before any graphic is visited, so a group also covers graphics on its
        // own object, whatever the component order.
        for (auto& c : o.components()) {
            if (c->destroyed()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
                a *= g->alpha;
                b = b && g->blocksRaycasts;
            }
        }
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->destroyed() || !g->enabled()) continue;
            Rect r = frame.ScreenRect();
            if (list) {
                if (a > 0.001f) g->Draw({*list, r, a, std::min(std::fabs(frame.space.kx), std::fabs(frame.space.ky)), *language});
            } else if (b && g->raycastTarget && r.Contains(point)) {
                // No early exit: later graphics are drawn on top, so the last match is the
                // topmost.
                hit = g;
            }
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            const GameObject* ch = o.GetChild(i);
            if (!ch->activeSelf() || ch->destroyed()) continue;
            Visit(*ch, Canvas::ChildFrame(frame, *ch), a, b);
        }
    }
};
}  // namespace

void Canvas::Draw(DrawList& list, const std::string& language) const {
    Walker w;
    w.list = &list;
    w.language = &language;
    w.Visit(*gameObject(), RootFrame(), 1, true);
}

Graphic* Canvas::Raycast(Vec2 screen) const {
    Walker w;
    w.point = screen;
    w.Visit(*gameObject(), RootFrame(), 1, true);
    return w.hit;
}

}  // namespace engine
