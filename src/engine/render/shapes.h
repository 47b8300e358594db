#pragma once
// Tessellation of the game's flat vector art into screen-space triangles.
//
// Two layers: the geometry functions append bare triangle corners (three Vec2 per
// triangle) to a vector, so callers can cache a region's surface or clip it; the
// Fill/Draw functions put shapes straight into a DrawList in one colour.
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Shapes {
public:
    // --- geometry: appends triangles (3 corners each) to `out` ---

    // A simple polygon (no self-crossing), convex or concave, either winding. Repeated
    // points and the closing copy of the first point are tolerated. Returns false if
    // the outline was degenerate or could only be finished by a fallback fan.
    static bool Triangulate(std::span<const Vec2> polygon, std::vector<Vec2>& out);

    // The same polygon cut into horizontal bands instead, for big surfaces (regions,
    // land). Every piece is an axis-aligned rectangle (two triangles that share its
    // diagonal) with at most one triangle on its left and one on its right, so almost
    // all of the surface can be filled as plain rectangles, and no triangle is a long
    // sliver: a rasteriser that walks each triangle's bounding box wastes little. A
    // band is as tall as the run of outline edges that bound it. The outline must be
    // simple, as for Triangulate; should a band's edges not pair up (a broken outline)
    // it falls back to Triangulate and returns its result.
    static bool TriangulateInBands(std::span<const Vec2> polygon, std::vector<Vec2>& out);

    // Number of segments that keeps a circle of this radius within a third of a pixel
    // of the true outline (at least 8, at most 160).
    static int SegmentsFor(float radius);

    static void Disc(Vec2 center, float radius, std::vector<Vec2>& out, int segments = 0);
    static void Ring(Vec2 center, float innerRadius, float outerRadius, std::vector<Vec2>& out,
                     int segments = 0);
    // A thick line through the points with round joins and round caps (the rails).
    // With `closed` the last point joins the first and there are no caps. Triangles of
    // neighbouring segments may overlap at joins; draw translucent lines once into an
    // opaque colour or accept the slightly darker joins.
    static void Polyline(std::span<const Vec2> points, float width, std::vector<Vec2>& out,
                         bool closed = false);
    static void RoundedRect(Rect rect, float radius, std::vector<Vec2>& out);
    static void Quad(Rect rect, std::vector<Vec2>& out);

    // Clips a triangle list (3 vertices per triangle) to a convex polygon of either
    // winding; colours are interpolated at the cut. Appends the pieces to `out`.
    static void ClipToConvex(std::span<const Vertex> triangles, std::span<const Vec2> convex,
                             std::vector<Vertex>& out);

    // Signed area: positive for counter-clockwise in a y-up frame (clockwise on screen).
    static float SignedArea(std::span<const Vec2> polygon);
    // Total area of a triangle list.
    static float TrianglesArea(std::span<const Vec2> triangles);

    // --- DrawList helpers: one colour ---
    static void Emit(DrawList& list, std::span<const Vec2> triangles, Color color);
    static void FillPolygon(DrawList& list, std::span<const Vec2> polygon, Color color);
    static void FillDisc(DrawList& list, Vec2 center, float radius, Color color);
    static void FillRing(DrawList& list, Vec2 center, float innerRadius, float outerRadius,
                         Color color);
    static void DrawPolyline(DrawList& list, std::span<const Vec2> points, float width,
                             Color color, bool closed = false);
    static void FillRoundedRect(DrawList& list, Rect rect, float radius, Color color);
    static void FillRect(DrawList& list, Rect rect, Color color);
};

}  // namespace engine
