#include "engine/world/mesh_renderer.h"

#include <algorithm>

#include "engine/render/shapes.h"

namespace engine {

void MeshRenderer::SetPolygon(std::vector<Vec2> outline) {
    _outline = std::move(outline);
    _tris.clear();
    // Region and land surfaces cover most of the screen: cut into bands they are filled
    // almost entirely as rectangles, far cheaper for a software renderer than slivers.
    Shapes::TriangulateInBands(_outline, _tris);
    if (_outline.empty()) return;
    _min = _max = _outline[0];
    for (Vec2 p : _outline) {
        _min = {std::min(_min.x, p.x), std::min(_min.y, p.y)};
        _max = {std::max(_max.x, p.x), std::max(_max.y, p.y)};
    }
}

bool MeshRenderer::LocalBounds(Vec2& min, Vec2& max) const {
    if (_tris.empty()) return false;
    min = _min;
    max = _max;
    return true;
}

void MeshRenderer::Tessellate(const Affine2& toScreen, std::vector<Vertex>& out) const {
    EmitMapped(_tris, toScreen, ApplyMaterial(material, color), out);
}

}  // namespace engine
