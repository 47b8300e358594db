/*
 * Turns a procedural shape into coloured screen triangles, and into convex outlines for masks.
 * Tessellate compares the shape's fields and a rounded screen scale with a cached key, calls Build
 * only when they differ, and then maps the cached local triangles, so moving or recolouring a
 * sprite needs no new triangulation. LocalBounds and ConvexPieces work from the fields and not
 * from the cache, so their handling of flips and offset has to stay in line with Build.
 */
#include "engine/world/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shapes.h"

namespace engine {

Color SpriteRenderer::finalColor() const {
    // The tint is applied before the material, so grey is computed from the tinted colour.
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    return ApplyMaterial(material, c);
}

bool SpriteRenderer::LocalBounds(Vec2& min, Vec2& max) const {
    if (shape == SpriteShape::Polygon || shape == SpriteShape::Polyline) {
        if (points.empty()) return false;
        min = max = points[0];
        for (Vec2 p : points) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        // A line reaches half its width beyond its points.
        float pad = shape == SpriteShape::Polyline ? lineWidth / 2 : 0;
        min -= Vec2{pad, pad};
        max += Vec2{pad, pad};
        // Flips mirror about the object's origin.
        if (flipX) { float a = -max.x; max.x = -min.x; min.x = a; }
        if (flipY) { float a = -max.y; max.y = -min.y; min.y = a; }
        // The offset follows the flips, as in Build: x from 1 to 3 with flipX and an offset of 10
        // becomes -3 to -1, then 7 to 9.
        min += offset;
        max += offset;
        return true;
    }
    Vec2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    // A zero side means nothing to draw; a negative side counts by its magnitude.
    if (h.x <= 0 || h.y <= 0) return false;
    min = offset - h;
    max = offset + h;
    return true;
}

void SpriteRenderer::Build(float segScale) const {
    _tris.clear();
    Vec2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    Rect r{-h.x, -h.y, 2 * h.x, 2 * h.y};
    auto roundSegments = [&](float radius) { return Shapes::SegmentsFor(radius * segScale); };
    switch (shape) {
        case SpriteShape::Rect: Shapes::Quad(r, _tris); break;
        case SpriteShape::RoundedRect:
            // The radius is held to half the shorter side: size 4 × 1 with a cornerRadius of 0.8
            // uses 0.5.
            Shapes::RoundedRect(r, std::min(cornerRadius, std::min(h.x, h.y)), _tris);
            break;
        case SpriteShape::Capsule: Shapes::RoundedRect(r, std::min(h.x, h.y), _tris); break;
        case SpriteShape::Disc:
        case SpriteShape::Ring: {
            // Made as a unit circle and stretched, so ellipses come out right.
            float rad = std::max(h.x, h.y);
            int seg = roundSegments(rad);
            if (shape == SpriteShape::Disc) {
                Shapes::Disc({0, 0}, 1, _tris, seg);
            } else {
                // The hole's radius as a share of the unit circle: size 2 × 2 with a ringWidth of
                // 0.25 gives 0.75. A ringWidth beyond the radius clamps to 0, which leaves no
                // hole.
                float inner = rad > 0 ? std::clamp(1 - ringWidth / rad, 0.f, 1.f) : 0.f;
                Shapes::Ring({0, 0}, inner, 1, _tris, seg);
            }
            // On an ellipse this also squeezes the ring, so it has its full `ringWidth` only along
            // the longer axis.
            for (Vec2& p : _tris) p = {p.x * h.x, p.y * h.y};
            break;
        }
        case SpriteShape::Polygon: Shapes::Triangulate(points, _tris); break;
        case SpriteShape::Polyline: Shapes::Polyline(points, lineWidth, _tris, closed); break;
    }
    bool flipped = flipX || flipY;
    if (flipped || offset != Vec2{})
        for (Vec2& p : _tris) p = Vec2{flipX ? -p.x : p.x, flipY ? -p.y : p.y} + offset;
}

void SpriteRenderer::Tessellate(const Affine2& toScreen, std::vector<Vertex>& out) const {
    // Round shapes are remade when the zoom changes their segment count noticeably.
    float scale = toScreen.MaxScale();
    bool round = shape == SpriteShape::Disc || shape == SpriteShape::Ring ||
                 shape == SpriteShape::RoundedRect || shape == SpriteShape::Capsule ||
                 shape == SpriteShape::Polyline;
    // Snaps the scale to half steps of log2, so a smooth zoom rebuilds only now and then: scale
    // 100 has log2 of about 6.64, which snaps to 6.5 and gives about 90.5. The lower limit keeps
    // log2 away from zero. The other shapes use 1, so zooming does not rebuild them.
    float segScale = round ? std::exp2(std::round(std::log2(std::max(scale, 1e-6f)) * 2) / 2) : 1;
    Key k{shape, size, offset, cornerRadius, ringWidth, lineWidth, segScale, closed, flipX, flipY, {}, true};
    // A new field that alters the triangles must join both the key and this comparison, or stale
    // triangles would be drawn. Colour, tint and material stay out because they are applied after
    // the cache.
    bool same = _key.valid && _key.shape == k.shape && _key.size == k.size && _key.offset == k.offset &&
                _key.corner == k.corner && _key.ring == k.ring && _key.line == k.line &&
                _key.segScale == k.segScale && _key.closed == k.closed && _key.fx == k.fx &&
                _key.fy == k.fy && _key.points == points;
    if (!same) {
        // The points are copied only on a mismatch; an unchanged polygon costs a comparison and no
        // allocation.
        k.points = points;
        _key = std::move(k);
        Build(segScale);
    }
    EmitMapped(_tris, toScreen, finalColor(), out);
}

void SpriteRenderer::ConvexPieces(std::vector<std::vector<Vec2>>& out) const {
    auto place = [&](Vec2 p) { return Vec2{flipX ? -p.x : p.x, flipY ? -p.y : p.y} + offset; };
    Vec2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    switch (shape) {
        case SpriteShape::Rect:
        case SpriteShape::RoundedRect:
        case SpriteShape::Capsule:
            // Covers the full rectangle, corners included, for the rounded shapes too. Flips are
            // left out because the rectangle is symmetric about its centre.
            out.push_back({offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                           offset + Vec2{-h.x, h.y}});
            break;
        case SpriteShape::Disc:
        case SpriteShape::Ring: {
            std::vector<Vec2> poly;
            // A ring gives the same outline as a disc, so its hole counts as covered.
            const int n = 32;
            for (int i = 0; i < n; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / n;
                poly.push_back(offset + Vec2{std::cos(a) * h.x, std::sin(a) * h.y});
            }
            out.push_back(std::move(poly));
            break;
        }
        case SpriteShape::Polygon: {
            std::vector<Vec2> tris;
            Shapes::Triangulate(points, tris);
            for (size_t i = 0; i + 2 < tris.size(); i += 3)
                out.push_back({place(tris[i]), place(tris[i + 1]), place(tris[i + 2])});
            break;
        }
        case SpriteShape::Polyline: {
            float w = lineWidth / 2;
            size_t n = points.size();
            // A closed line of 4 points has 4 segments, the last one returning to point 0 through
            // the modulo below; an open one has 3. The test for zero keeps the unsigned `n - 1`
            // from wrapping.
            size_t segs = closed ? n : (n ? n - 1 : 0);
            for (size_t i = 0; i < segs; ++i) {
                Vec2 a = points[i], b = points[(i + 1) % n];
                Vec2 d = (b - a).Normalized();
                // Across the segment at half the width: direction (1, 0) with a lineWidth of 0.2
                // gives (0, 0.1).
                Vec2 nrm{-d.y * w, d.x * w};
                Vec2 ext = d * w;  // cover the round joins
                out.push_back({place(a - ext + nrm), place(a - ext - nrm), place(b + ext - nrm),
                               place(b + ext + nrm)});
            }
            break;
        }
    }
}

}  // namespace engine
