#pragma once
// A filled outline in the object's local plane: the surfaces of regions and areas. The
// outline may be concave; its triangulation (in horizontal bands, see
// Shapes::TriangulateInBands) is kept until the outline changes.
#include <vector>

#include "engine/math.h"
#include "engine/world/renderer2d.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer, Renderer2D> {
public:
    Color color;
    Material material = Material::Default;

    void SetPolygon(std::vector<Vec2> outline);
    const std::vector<Vec2>& polygon() const { return _outline; }
    const std::vector<Vec2>& triangles() const { return _tris; }

    bool LocalBounds(Vec2& min, Vec2& max) const override;
    void Tessellate(const Affine2& toScreen, std::vector<Vertex>& out) const override;

private:
    std::vector<Vec2> _outline;
    std::vector<Vec2> _tris;
    Vec2 _min, _max;
};

}  // namespace engine
