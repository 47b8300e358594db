#pragma once
// Draws one frame: the world through the main camera, then the UI canvases on top.
//
// The world: every active renderer of the loaded scenes (outside canvases) whose screen
// bounds touch the screen, sorted by sorting layer, order in layer, then tree order, is
// tessellated into one draw list. Renderers drawn inside masks are clipped to the convex
// pieces of the active sprite masks whose range includes them (nothing shows outside a
// mask). The list is reused from frame to frame and handed to the platform.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer2D;
class SpriteMask;
class Canvas;

class RenderPass {
public:
    explicit RenderPass(Engine& e);
    static RenderPass& Get();

    // Builds this frame's list (without drawing it).
    const DrawList& Build();
    // Builds the list and hands it to the platform (the render phase calls it).
    void Render();
    const DrawList& list() const { return _list; }

    // The language of the texts on screen (picks the fonts).
    std::string language = "English";

    struct Stats {
        size_t drawn = 0, culled = 0, masked = 0, canvases = 0;
    };
    const Stats& stats() const { return _stats; }

private:
    struct Item {
        int layer, order;
        uint32_t seq;
        Renderer2D* renderer;
    };
    void Collect(GameObject& o);

    DrawList _list;
    std::vector<Item> _items;
    std::vector<SpriteMask*> _masks;
    std::vector<Canvas*> _canvases;
    std::vector<Vertex> _scratch, _clipped;
    std::vector<std::vector<Vec2>> _maskPieces;
    std::vector<std::pair<size_t, size_t>> _maskRanges;  // per mask: range in _maskPieces
    uint32_t _seq = 0;
    Stats _stats;
};

}  // namespace engine
