/*
 * Turns the loaded scenes into one triangle list per frame. A tree walk gathers the enabled world
 * renderers, sprite masks and canvases; the world part is then sorted, culled, tessellated and
 * clipped, and the canvases are drawn over it. The gathered vectors hold raw pointers and are
 * refilled by the next build, so they describe the scene only while Build runs. Without a main
 * camera the world part is skipped, but the canvases are still drawn.
 */
#include "engine/world/render_pass.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/per_engine.h"
#include "engine/render/shapes.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "engine/world/renderer2d.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_mask.h"

namespace engine {

RenderPass::RenderPass(Engine& e) {
    // The callback keeps `this`, so the pass must stay at its address for as long as the engine
    // may run the render phase.
    e.AddSystem(Phase::Render, this, [this] { Render(); });
}

RenderPass& RenderPass::Get() { return PerEngine<RenderPass>::Get(); }

// Goes depth first, parent before children, so `_seq` grows in tree order and can settle sorting
// ties. The caller has already checked that `o` itself is active and not destroyed.
void RenderPass::Collect(GameObject& o) {
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->destroyed() || !comp->enabled()) continue;
        if (auto* r = dynamic_cast<Renderer2D*>(comp)) {
            _items.push_back({r->sortingLayer, r->sortingOrder, _seq++, r});
        } else if (auto* m = dynamic_cast<SpriteMask*>(comp)) {
            _masks.push_back(m);
        } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
            // Returning here skips the children and also the components listed after the canvas on
            // this object; those listed before it have already been gathered.
            _canvases.push_back(cv);
            return;  // UI is drawn by its canvas
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject* ch = o.GetChild(i);
        if (ch->activeSelf() && !ch->destroyed()) Collect(*ch);
    }
}

const DrawList& RenderPass::Build() {
    _list.Clear();
    _items.clear();
    _masks.clear();
    _canvases.clear();
    _stats = {};
    _seq = 0;
    Vec2 screen = Screen::size();
    _list.width = static_cast<int>(screen.x);
    _list.height = static_cast<int>(screen.y);
    _list.language = language;

    Engine& e = Engine::Current();
    for (Scene* s : e.loadedScenes())
        for (size_t i = 0; i < s->RootCount(); ++i) {
            GameObject* r = s->GetRoot(i);
            if (r->activeSelf() && !r->destroyed()) Collect(*r);
        }

    Camera* cam = Camera::main();
    if (cam) {
        _list.clearColor = cam->backgroundColor;
        Affine2 view = cam->WorldToScreenMap();
        // `seq` differs for each item, so the order is definite although std::sort is not stable:
        // (layer 0, order 5) comes before (layer 1, order 0).
        std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.seq < b.seq;
        });

        // Masks, once per frame, in screen pixels.
        _maskPieces.clear();
        _maskRanges.clear();
        for (SpriteMask* m : _masks) {
            // The range is half-open. A mask that adds no pieces still gets an empty one, which
            // keeps `_maskRanges[k]` in step with `_masks[k]`.
            size_t from = _maskPieces.size();
            m->ScreenPieces(view, _maskPieces);
            _maskRanges.push_back({from, _maskPieces.size()});
        }

        for (const Item& it : _items) {
            Renderer2D* r = it.renderer;
            Vec2 lo, hi;
            if (!r->LocalBounds(lo, hi)) continue;
            Affine2 map = view * Affine2::OfObject(*r->gameObject());
            // Screen bounds of the local box.
            Vec2 c[4] = {map(lo), map({hi.x, lo.y}), map(hi), map({lo.x, hi.y})};
            // A turned object tilts its box, so the upright bounds need all four corners, not just
            // `lo` and `hi`.
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (Vec2 p : c) {
                x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
            }
            // The tests are strict, so a box that only touches the screen's edge is still drawn.
            if (x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y) {
                ++_stats.culled;
                continue;
            }
            _scratch.clear();
            r->Tessellate(map, _scratch);
            if (!r->drawnInsideMasks()) {
                _list.AddTriangles(_scratch.data(), _scratch.size());
                ++_stats.drawn;
                continue;
            }
            // If no mask affects the item, this stays empty: no triangles are added, yet the item
            // counts as masked.
            _clipped.clear();
            for (size_t k = 0; k < _masks.size(); ++k) {
                if (!_masks[k]->Affects(it.layer, it.order)) continue;
                for (size_t p = _maskRanges[k].first; p < _maskRanges[k].second; ++p)
                    Shapes::ClipToConvex(_scratch, _maskPieces[p], _clipped);
            }
            _list.AddTriangles(_clipped.data(), _clipped.size());
            ++_stats.masked;
        }
    }

    // Stable, so canvases of equal order keep the tree order they were gathered in.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* cv : _canvases) {
        cv->Draw(_list, language);
        ++_stats.canvases;
    }
    return _list;
}

// Without a platform the list is still built and can be read through list().
void RenderPass::Render() {
    Build();
    if (IPlatform* p = Engine::Current().platform()) p->Render(_list);
}

}  // namespace engine
