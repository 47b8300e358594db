// Tessellation: filled outlines keep their area and stay inside, thick lines cover
// exactly the band around their path, clipping keeps what lies inside the mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/shapes.h"
#include "ragged_outline.h"

using engine::Color;
using engine::Shapes;
using engine::Vec2;
using engine::Vertex;

namespace {

// Even-odd test: a ray runs from p towards larger x and each side it crosses flips the answer, so
// the winding doesn't matter. For (50, 50) in the 100 wide square only the side at x 100 is
// crossed, which gives inside. Comparing y with > on both ends counts a corner for one of two
// sides that pass through it, and skips level sides, which would divide by zero. Points exactly on
// the outline may go either way.
bool InPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Takes three points per triangle. The cross products tell on which side of each edge p lies;
// mixed signs mean outside. A zero counts for neither sign, so points on an edge are covered, and
// a triangle may wind either way.
bool Covered(Vec2 p, const std::vector<Vec2>& tris) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        auto cr = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
        float d1 = cr(a, b, p), d2 = cr(b, c, p), d3 = cr(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    float best = 1e30f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec2 a = path[i], ab = path[i + 1] - a;
        // Clamping t keeps the nearest point on the segment, so beyond an end the distance is
        // measured to that end point. Neighbouring path points must differ, or this divides zero
        // by zero.
        float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.f, 1.f);
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

// Most area a circle of radius r may lose to its chords: the outline stays within a
// third of a pixel of the true circle.
float ChordLoss(float r) { return 2 * engine::kPi * r * 0.34f; }

// Works on its own copy, so the caller's outline keeps its order. Reversing flips the sign of the
// signed area but not its size.
std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

std::vector<Vec2> RaggedOutline(unsigned seed, int n) {
    // The corners stay within x 300 to 700 and y 200 to 600, inside the area up to 800 that the
    // coverage scan samples. A larger radius or a shifted centre must keep to that.
    return platformtest::RaggedOutline(seed, n, {500, 400}, 40, 200);
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> points;
};

// A test below picks outlines by name, so a renamed entry there leaves an empty polygon and fails.
// The repeated points, and the last point equal to the first, check that zero-length sides are
// coped with.
std::vector<OutlineCase> Outlines() {
    return {
        {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"L shape", {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 80}, {0, 80}}},
        {"U shape", {{0, 0}, {20, 0}, {20, 60}, {60, 60}, {60, 0}, {80, 0}, {80, 80}, {0, 80}}},
        {"comb", {{0, 0}, {10, 0}, {10, 50}, {20, 50}, {20, 0}, {30, 0}, {30, 50}, {40, 50},
                  {40, 0}, {50, 0}, {50, 70}, {0, 70}}},
        {"collinear and repeated points",
         {{0, 0}, {50, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {30, 60}, {0, 100}, {0, 0}}},
        {"spiral-ish", {{0, 0}, {90, 0}, {90, 90}, {10, 90}, {10, 30}, {60, 30}, {60, 60},
                        {40, 60}, {40, 50}, {50, 50}, {50, 40}, {20, 40}, {20, 80}, {80, 80},
                        {80, 10}, {0, 10}}},
        {"ragged 40", RaggedOutline(7, 40)},
        {"ragged 150", RaggedOutline(11, 150)},
    };
}

}  // namespace

TEST(ShapesTriangulate, KeepsAreaAndStaysInsideInBothWindings) {
    for (const OutlineCase& c : Outlines()) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? " reversed" : ""));
            std::vector<Vec2> poly = reverse ? Reversed(c.points) : c.points;
            std::vector<Vec2> tris;
            EXPECT_TRUE(Shapes::Triangulate(poly, tris));
            ASSERT_EQ(tris.size() % 3, 0u);
            // The signed area changes sign with the winding, hence the absolute value.
            float want = std::fabs(Shapes::SignedArea(poly));
            EXPECT_NEAR(Shapes::TrianglesArea(tris), want, want * 1e-4f);
            // A simple polygon of n corners splits into n - 2 triangles, so the 6 corners of the L
            // shape allow 4. Collinear or repeated points may lower the number, so this is an
            // upper bound.
            EXPECT_LE(tris.size() / 3, poly.size() - 2);
            for (size_t i = 0; i < tris.size(); i += 3) {
                // The area alone could match with one piece outside and a hole of the same size
                // inside; the centroids help to catch that.
                Vec2 centroid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3;
                EXPECT_TRUE(InPolygon(centroid, poly)) << "triangle " << i / 3 << " outside";
            }
        }
    }
}

// True when the two triangles starting at t[i] make an axis-aligned rectangle.
bool RectanglePair(const std::vector<Vec2>& t, size_t i) {
    // Six points from i must exist; the callers see to that. First the bounding box is found, then
    // each point must lie exactly on one of its corners. The comparison has no tolerance, so the
    // pieces must carry identical coordinates.
    float x0 = t[i].x, x1 = t[i].x, y0 = t[i].y, y1 = t[i].y;
    for (size_t k = i; k < i + 6; ++k) {
        x0 = std::min(x0, t[k].x); x1 = std::max(x1, t[k].x);
        y0 = std::min(y0, t[k].y); y1 = std::max(y1, t[k].y);
    }
    for (size_t k = i; k < i + 6; ++k)
        if ((t[k].x != x0 && t[k].x != x1) || (t[k].y != y0 && t[k].y != y1)) return false;
    // Both halves cover it: no part of the rectangle is left out.
    std::vector<Vec2> pair(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i + 6));
    // Two triangles over the same half also have their points on the box corners. The nine samples
    // tell them apart, as some of them fall in the half left bare.
    for (float fy : {0.1f, 0.5f, 0.9f})
        for (float fx : {0.1f, 0.5f, 0.9f})
            if (!Covered({x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy}, pair)) return false;
    // A box without width or height is no rectangle, even if its points passed the checks above.
    return x1 > x0 && y1 > y0;
}

TEST(ShapesTriangulateInBands, CoversThePolygonExactlyWithLevelPieces) {
    for (const OutlineCase& c : Outlines()) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? " reversed" : ""));
            std::vector<Vec2> poly = reverse ? Reversed(c.points) : c.points;
            std::vector<Vec2> tris;
            EXPECT_TRUE(Shapes::TriangulateInBands(poly, tris));
            ASSERT_EQ(tris.size() % 3, 0u);
            ASSERT_FALSE(tris.empty());
            // The same area and every piece inside: together, no piece overlaps another
            // and nothing of the polygon is left out.
            float want = std::fabs(Shapes::SignedArea(poly));
            EXPECT_NEAR(Shapes::TrianglesArea(tris), want, want * 1e-4f);
            for (size_t i = 0; i < tris.size(); i += 3) {
                Vec2 a = tris[i], b = tris[i + 1], d = tris[i + 2];
                Vec2 centroid = (a + b + d) / 3;
                EXPECT_TRUE(InPolygon(centroid, poly)) << "triangle " << i / 3 << " outside";
                // Pieces lie within one band: every triangle has a level edge.
                EXPECT_TRUE(a.y == b.y || b.y == d.y || d.y == a.y) << "triangle " << i / 3;
            }
            // The uneven steps of 7.3 and 7.9 keep the samples from lining up with the outlines'
            // whole-number corners. The range takes in the ragged outlines, which reach x 700 and
            // y 600 at most.
            for (float y = 0.5f; y < 800; y += 7.3f)
                for (float x = 0.5f; x < 800; x += 7.9f)
                    if (InPolygon({x, y}, poly)) {
                        ASSERT_TRUE(Covered({x, y}, tris)) << x << "," << y;
                    }
        }
    }
}

TEST(ShapesTriangulateInBands, OutlinesOfLevelAndUprightEdgesBecomeRectanglesOnly) {
    for (const char* name : {"square", "L shape", "U shape", "comb", "spiral-ish"}) {
        SCOPED_TRACE(name);
        std::vector<Vec2> poly;
        for (const OutlineCase& c : Outlines())
            if (std::string(c.name) == name) poly = c.points;
        std::vector<Vec2> tris;
        ASSERT_TRUE(Shapes::TriangulateInBands(poly, tris));
        // Two triangles of three points make one rectangle. Stepping by six below also demands
        // that the two halves stand next to each other in the output.
        ASSERT_EQ(tris.size() % 6, 0u);
        for (size_t i = 0; i < tris.size(); i += 6) EXPECT_TRUE(RectanglePair(tris, i)) << "pair " << i / 6;
    }
}

TEST(ShapesTriangulateInBands, SlantedSidesLeaveOneTriangleBesideEachRectangle) {
    // A trapezoid, wider at the bottom: a rectangle between the top corners' x and a
    // triangle on either side, nothing else.
    std::vector<Vec2> tris;
    ASSERT_TRUE(Shapes::TriangulateInBands(std::vector<Vec2>{{0, 0}, {100, 0}, {70, 40}, {20, 40}}, tris));
    // Four triangles: two for the rectangle from x 20 to 70, with area 50 * 40 = 2000, and one on
    // each side with areas 20 * 40 / 2 = 400 and 30 * 40 / 2 = 600. Together they make the 3000
    // checked at the end.
    ASSERT_EQ(tris.size(), 12u);
    int rectangles = 0;
    // Steps by one triangle, not by a pair, because the rectangle may come before, between or
    // after the side triangles.
    for (size_t i = 0; i + 6 <= tris.size(); i += 3)
        if (RectanglePair(tris, i)) {
            ++rectangles;
            for (size_t k = i; k < i + 6; ++k) EXPECT_TRUE(tris[k].x == 20 || tris[k].x == 70);
        }
    EXPECT_EQ(rectangles, 1);
    EXPECT_NEAR(Shapes::TrianglesArea(tris), 40 * (100 + 50) / 2.f, 1e-2f);
}

TEST(ShapesTriangulateInBands, RejectsOutlinesWithoutArea) {
    // No points, one, two, and three on one line. A false result must come with an empty output,
    // so nothing half-built is left to draw.
    const std::vector<std::vector<Vec2>> bad = {{}, {{1, 1}}, {{0, 0}, {10, 0}}, {{0, 0}, {5, 5}, {10, 10}}};
    for (const auto& poly : bad) {
        std::vector<Vec2> tris;
        EXPECT_FALSE(Shapes::TriangulateInBands(poly, tris));
        EXPECT_TRUE(tris.empty());
    }
}

TEST(ShapesTriangulate, RejectsOutlinesWithoutArea) {
    const std::vector<std::vector<Vec2>> bad = {
        {}, {{1, 1}}, {{0, 0}, {10, 0}}, {{0, 0}, {5, 5}, {10, 10}}, {{3, 3}, {3, 3}, {3, 3}}};
    for (const auto& poly : bad) {
        std::vector<Vec2> tris;
        EXPECT_FALSE(Shapes::Triangulate(poly, tris));
        EXPECT_TRUE(tris.empty());
    }
}

TEST(ShapesPolyline, CoversTheBandAroundThePathAndNothingElse) {
    const float width = 12;
    const std::vector<std::vector<Vec2>> paths = {
        {{20, 20}, {120, 20}},                            // straight
        {{20, 20}, {120, 20}, {120, 120}},                // right angle
        {{20, 120}, {70, 20}, {120, 120}},                // sharp peak
        {{20, 20}, {120, 20}, {20, 22}},                  // almost a U-turn
        {{20, 60}, {60, 60}, {90, 30}, {130, 30}, {130, 110}},  // metro bends
    };
    for (size_t k = 0; k < paths.size(); ++k) {
        SCOPED_TRACE("path " + std::to_string(k));
        std::vector<Vec2> tris;
        Shapes::Polyline(paths[k], width, tris);
        // The scan runs past the band on each side: the paths reach x 130 and y 120, and half the
        // width adds 6.
        for (float y = 0; y <= 140; y += 1.5f)
            for (float x = 0; x <= 150; x += 1.5f) {
                // The distance to a path's end is round, so this also asks for round caps and
                // joins. The corner of a square cap would lie 6 * 1.41, about 8.5, from the end
                // and count as spill.
                float d = DistanceToPath({x, y}, paths[k]);
                // Covered is required up to 5.6 from the path and forbidden beyond 6.01. The gap
                // between is left open because round parts are made of chords, which may lie up to
                // a third of a pixel inside the true circle.
                if (d < width / 2 - 0.4f) {
                    EXPECT_TRUE(Covered({x, y}, tris)) << x << "," << y;
                }
                if (d > width / 2 + 0.01f) {
                    EXPECT_FALSE(Covered({x, y}, tris)) << x << "," << y;
                }
            }
    }
}

TEST(ShapesPolyline, ClosedLoopHasNoCapsAndASinglePointIsADot) {
    std::vector<Vec2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<Vec2> tris;
    // The last argument closes the path, so the first point isn't repeated at the end.
    Shapes::Polyline(square, 10, tris, true);
    EXPECT_TRUE(Covered({50, 0}, tris));
    EXPECT_TRUE(Covered({0, 50}, tris));     // the closing side exists
    EXPECT_TRUE(Covered({-3, -3}, tris));    // rounded outer corner
    // Half the width is 5. This point is 6.4 from the corner and so outside the rounding, while
    // (-3, -3) is only 4.2 away.
    EXPECT_FALSE(Covered({-4.5f, -4.5f}, tris));
    EXPECT_FALSE(Covered({50, 50}, tris));

    tris.clear();
    // A path without length has no direction, and must still give a disc of the line's width:
    // radius 4, area 16 pi or about 50.3, less at most 8.5 for the chords.
    Shapes::Polyline(std::vector<Vec2>{{5, 5}, {5, 5}}, 8, tris);
    EXPECT_LE(Shapes::TrianglesArea(tris), engine::kPi * 16);
    EXPECT_GE(Shapes::TrianglesArea(tris), engine::kPi * 16 - ChordLoss(4));
}

TEST(ShapesRound, DiscsRingsAndRoundedRectsHaveTheirArea) {
    for (float r : {3.f, 20.f, 300.f}) {
        SCOPED_TRACE(r);
        std::vector<Vec2> disc, ring;
        Shapes::Disc({0, 0}, r, disc);
        // The corners lie on or within the circle, so the area can only fall short of the true
        // one. At radius 20 that is 1257, less at most 43.
        EXPECT_LE(Shapes::TrianglesArea(disc), engine::kPi * r * r);
        EXPECT_GE(Shapes::TrianglesArea(disc), engine::kPi * r * r - ChordLoss(r));
        for (Vec2 p : disc) EXPECT_LE(p.Length(), r + 1e-3f);
        Shapes::Ring({0, 0}, r * 0.6f, r, ring);
        // The hole has 0.6 of the radius and so 0.36 of the area.
        float want = engine::kPi * r * r * (1 - 0.36f);
        // The two circles err in opposite ways: chords on the inner one make the hole smaller and
        // add area, chords on the outer one take area away. Each bound therefore uses its own
        // radius.
        EXPECT_LE(Shapes::TrianglesArea(ring), want + ChordLoss(r * 0.6f));
        EXPECT_GE(Shapes::TrianglesArea(ring), want - ChordLoss(r));
        EXPECT_FALSE(Covered({0, 0}, ring));
        // Between the hole's edge at 0.6 r and the rim, and slightly off the axis.
        EXPECT_TRUE(Covered({r * 0.8f, 0.1f}, ring));
    }
    // A larger circle needs more segments to keep its chords equally close to the curve.
    EXPECT_LT(Shapes::SegmentsFor(4), Shapes::SegmentsFor(40));
    EXPECT_LT(Shapes::SegmentsFor(40), Shapes::SegmentsFor(400));

    std::vector<Vec2> rr;
    Shapes::RoundedRect({10, 10, 200, 100}, 20, rr);
    // Each corner gives up a 20 by 20 square for a quarter disc, which makes 20000 - 0.858 * 400,
    // about 19657. The four quarters add up to one full circle, so the loss allowed below is that
    // of a single circle of radius 20.
    const float rounded = 200 * 100 - (4 - engine::kPi) * 400;
    EXPECT_LE(Shapes::TrianglesArea(rr), rounded);
    EXPECT_GE(Shapes::TrianglesArea(rr), rounded - ChordLoss(20));
    // The corner's arc is centred on (30, 30), and this point is 26.9 from there, more than the
    // radius of 20.
    EXPECT_FALSE(Covered({11, 11}, rr));   // corner cut away
    EXPECT_TRUE(Covered({110, 11}, rr));   // straight edge kept
    EXPECT_TRUE(Covered({11, 60}, rr));
    rr.clear();
    Shapes::RoundedRect({0, 0, 40, 10}, 50, rr);  // radius clamps to half the height
    for (Vec2 p : rr) EXPECT_TRUE(p.x >= -1e-3f && p.x <= 40.001f && p.y >= -1e-3f && p.y <= 10.001f);
}

TEST(ShapesRound, DiscsOfAnySegmentCountTileTheirPolygonExactly) {
    // Small discs are zigzagged, big ones fanned: either way the pieces must make the
    // regular polygon, no more (overlaps) and no less (holes).
    for (int n : {3, 4, 5, 6, 8, 11, 12, 13, 24, 40}) {
        SCOPED_TRACE(n);
        const Vec2 c{7.5f, -3.25f};
        const float r = 10;
        std::vector<Vec2> disc;
        Shapes::Disc(c, r, disc, n);
        ASSERT_EQ(disc.size() % 3, 0u);
        EXPECT_LE(disc.size() / 3, static_cast<size_t>(n));
        // Area of a regular polygon with its corners on the circle. For n = 4 it is 0.5 * 4 * 100
        // * 1 = 200, a square with a diagonal of 20.
        const float polygon = 0.5f * static_cast<float>(n) * r * r * std::sin(2 * engine::kPi / static_cast<float>(n));
        EXPECT_NEAR(Shapes::TrianglesArea(disc), polygon, polygon * 1e-4f);
        // The distance from the centre to the middle of a side, less a small margin: 4.95 for a
        // triangle of radius 10. Points this close lie inside the polygon however it is turned.
        const float inner = r * std::cos(engine::kPi / static_cast<float>(n)) - 0.05f;
        for (int k = 0; k < 36; ++k)
            for (float f : {0.f, 0.5f, 0.99f}) {
                const float a = 2 * engine::kPi * (static_cast<float>(k) + 0.37f) / 36;  // off the diagonals
                EXPECT_TRUE(Covered(c + Vec2{std::cos(a), std::sin(a)} * inner * f, disc)) << k << " " << f;
            }
        for (Vec2 p : disc) EXPECT_LE(Vec2::Distance(p, c), r + 1e-3f);
    }
}

class ShapesClip : public ::testing::Test {
protected:
    // A 100×100 square as two triangles, red on the left edge, blue on the right.
    std::vector<Vertex> square = {
        {{0, 0}, {1, 0, 0}}, {{100, 0}, {0, 0, 1}}, {{100, 100}, {0, 0, 1}},
        {{0, 0}, {1, 0, 0}}, {{100, 100}, {0, 0, 1}}, {{0, 100}, {1, 0, 0}}};
    // Drops the colours, since the area check takes bare points.
    static std::vector<Vec2> Positions(const std::vector<Vertex>& v) {
        std::vector<Vec2> p;
        for (const Vertex& x : v) p.push_back(x.pos);
        return p;
    }
};

TEST_F(ShapesClip, KeepsTheIntersectionInBothWindings) {
    struct Case {
        const char* name;
        std::vector<Vec2> mask;
    };
    const std::vector<Case> cases = {
        {"inner half", {{0, 0}, {50, 0}, {50, 100}, {0, 100}}},
        {"overhanging band", {{-50, 40}, {150, 40}, {150, 60}, {-50, 60}}},
        {"diamond", {{50, -10}, {110, 50}, {50, 110}, {-10, 50}}},
        {"rotated quad like a rail part", {{0, 10}, {10, 0}, {100, 90}, {90, 100}}},
        {"outside", {{200, 200}, {300, 200}, {300, 300}}},
    };
    for (const Case& c : cases) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? " reversed" : ""));
            std::vector<Vec2> mask = reverse ? Reversed(c.mask) : c.mask;
            std::vector<Vertex> out;
            Shapes::ClipToConvex(square, mask, out);
            ASSERT_EQ(out.size() % 3, 0u);
            std::vector<Vec2> expected;
            // The mask is cut into triangles only because Covered needs them. Sampling stays
            // within the square, so the count is the overlap of the two.
            Shapes::Triangulate(mask, expected);
            // Reference: the part of the mask inside the square, by sampling pixel centres.
            float sampled = 0;
            // Off-centre samples, so no row of them lies exactly on a mask edge.
            for (float y = 0.61f; y < 100; y += 1)
                for (float x = 0.37f; x < 100; x += 1) sampled += Covered({x, y}, expected) ? 1 : 0;
            // Each sample stands for one unit of area. The left half counts 50 * 100 = 5000 with a
            // tolerance of 102; the mask outside counts 0, so no more than 2 may remain.
            EXPECT_NEAR(Shapes::TrianglesArea(Positions(out)), sampled, 2 + sampled * 0.02f);
            for (const Vertex& v : out) {
                EXPECT_TRUE(v.pos.x >= -1e-3f && v.pos.x <= 100.001f && v.pos.y >= -1e-3f &&
                            v.pos.y <= 100.001f);
                // Cut points lie on the mask's outline, where InPolygon may answer either way, so
                // a point within 0.01 of the outline passes too.
                EXPECT_TRUE(InPolygon(v.pos, mask) || DistanceToPath(v.pos, [&] {
                                auto m = mask;
                                // DistanceToPath takes an open path, so the first point is added
                                // again to include the closing side.
                                m.push_back(mask[0]);
                                return m;
                            }()) < 1e-2f);
            }
        }
    }
}

TEST_F(ShapesClip, InterpolatesColourAtTheCut) {
    std::vector<Vertex> out;
    // Only the first triangle, with red at x 0 and blue at x 100. The mask reaches past it above
    // and below, so the cut inside it is the one at x 50, where both colours must be 0.5.
    Shapes::ClipToConvex(std::span<const Vertex>(square.data(), 3),
                         std::vector<Vec2>{{0, -10}, {50, -10}, {50, 110}, {0, 110}}, out);
    ASSERT_FALSE(out.empty());
    bool sawCut = false;
    for (const Vertex& v : out) {
        if (std::fabs(v.pos.x - 50) < 1e-3f) {
            sawCut = true;
            EXPECT_NEAR(v.color.r, 0.5f, 1e-3f);
            EXPECT_NEAR(v.color.b, 0.5f, 1e-3f);
        }
    }
    // Without this the test would pass if no vertex lay on the cut, as the loop would then check
    // nothing.
    EXPECT_TRUE(sawCut);
}

TEST(ShapesDrawList, OpaqueAndTranslucentFillsMergeIntoSeparateRuns) {
    engine::DrawList list;
    Shapes::FillRect(list, {0, 0, 10, 10}, Color(1, 0, 0));
    Shapes::FillDisc(list, {5, 5}, 4, Color(0, 1, 0));
    ASSERT_EQ(list.cmds.size(), 1u);
    EXPECT_FALSE(list.cmds[0].blend);
    Shapes::FillRoundedRect(list, {0, 0, 10, 10}, 2, Color(0, 0, 1, 0.5f));
    Shapes::FillRing(list, {5, 5}, 2, 4, Color(0, 0, 1, 0.5f));
    // Opaque again, but it must not join the first run: it would then be drawn beneath the
    // translucent shapes instead of over them.
    Shapes::FillRect(list, {0, 0, 4, 4}, Color(1, 1, 1));
    // Blending a whole merged run would slow the opaque shapes in it down.
    ASSERT_EQ(list.cmds.size(), 3u);
    EXPECT_FALSE(list.cmds[0].blend);
    EXPECT_TRUE(list.cmds[1].blend);
    EXPECT_FALSE(list.cmds[2].blend);
    uint32_t total = 0;
    for (const auto& c : list.cmds) {
        // Each run has to start where the one before it ended, so no vertex is skipped or drawn
        // twice. The sum at the end shows that none is left over.
        EXPECT_EQ(c.first, total);  // runs follow each other in draw order
        total += c.count;
    }
    EXPECT_EQ(total, list.vertices.size());
}
