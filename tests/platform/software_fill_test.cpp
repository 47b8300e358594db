// The software renderer's short cuts: surfaces cut into bands, pairs of triangles filled
// as rectangles, long lines cut across into pieces and triangles off the target left
// out. Each must fill the pixels plain triangles would, without seams inside a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/shapes.h"
#include "platform/headless/headless_platform.h"
#include "ragged_outline.h"

using engine::Color;
using engine::DrawList;
using engine::Shapes;
using engine::Vec2;
using platform::HeadlessPlatform;

namespace {

constexpr int kW = 400, kH = 300;
constexpr uint32_t kClear = 0xFF000000u;  // black
constexpr uint32_t kPaint = 0xFFFFFFFFu;  // white

DrawList EmptyList() {
    DrawList l;
    l.width = kW;
    l.height = kH;
    l.clearColor = Color(0, 0, 0);
    return l;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.f, 1.f);
    return Vec2::Distance(p, a + ab * t);
}

float DistanceToOutline(Vec2 p, const std::vector<Vec2>& poly) {
    float best = 1e30f;
    for (size_t i = 0; i < poly.size(); ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]));
    return best;
}

// A ragged, concave outline inside the target, corners at fractional pixels.
std::vector<Vec2> Ragged(unsigned seed, int n) {
    return platformtest::RaggedOutline(seed, n, {200.37f, 150.61f}, 40, 140);
}

struct SurfaceCase {
    const char* name;
    std::vector<Vec2> outline;
};

std::vector<SurfaceCase> Surfaces() {
    return {
        {"ragged 12", Ragged(3, 12)},
        {"ragged 60", Ragged(5, 60)},
        {"slanted quad", {{30.4f, 20.7f}, {370.2f, 60.1f}, {340.9f, 280.3f}, {60.6f, 240.8f}}},
        {"comb, fractional", {{20.5f, 20.5f}, {60.3f, 20.5f}, {60.3f, 200.2f}, {100.7f, 200.2f},
                              {100.7f, 20.5f}, {140.1f, 20.5f}, {140.1f, 260.9f}, {20.5f, 260.9f}}},
        {"thin wedge", {{10.2f, 150.1f}, {390.8f, 140.3f}, {390.8f, 152.7f}}},
    };
}

void Fill(HeadlessPlatform& platform, const std::vector<Vec2>& tris) {
    DrawList list = EmptyList();
    Shapes::Emit(list, tris, Color(1, 1, 1));
    platform.Render(list);
}

}  // namespace

TEST(SoftwareFill, BandedSurfaceFillsThePixelsOfItsPlainTriangulation) {
    HeadlessPlatform plain(kW, kH), banded(kW, kH);
    ASSERT_TRUE(plain.Ok() && banded.Ok());
    for (const SurfaceCase& c : Surfaces()) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> a, b;
        ASSERT_TRUE(Shapes::Triangulate(c.outline, a));
        ASSERT_TRUE(Shapes::TriangulateInBands(c.outline, b));
        Fill(plain, a);
        Fill(banded, b);
        int painted = 0, differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = plain.Pixel(x, y), q = banded.Pixel(x, y);
                painted += q == kPaint;
                if (p == q) continue;
                ++differ;
                // Only the outline's own pixels may come out differently.
                const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                EXPECT_LT(DistanceToOutline(centre, c.outline), 1.5f) << x << "," << y;
            }
        EXPECT_GT(painted, 500);
        EXPECT_LT(differ, painted / 20);
    }
}

TEST(SoftwareFill, LongSlantedLinesHaveNoGapsAndKeepToTheirBand) {
    struct Line {
        Vec2 from, to;
        float width;
    };
    const std::vector<Line> lines = {
        {{10.3f, 20.6f}, {390.1f, 280.2f}, 12},   // a long diagonal
        {{15.7f, 150.2f}, {385.4f, 171.9f}, 9},   // nearly level
        {{200.2f, 5.5f}, {230.8f, 295.1f}, 14},   // nearly upright
        {{390.5f, 10.1f}, {20.9f, 290.7f}, 20},   // a wide one the other way
        {{30.1f, 260.3f}, {370.6f, 40.4f}, 5.5f}, // a thin border
    };
    HeadlessPlatform platform(kW, kH);
    ASSERT_TRUE(platform.Ok());
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        const Line& l = lines[k];
        DrawList list = EmptyList();
        Shapes::DrawPolyline(list, std::vector<Vec2>{l.from, l.to}, l.width, Color(1, 1, 1));
        platform.Render(list);
        // Corners snap to whole pixels, so the band's edges may move by up to a pixel and
        // a half; anything deeper inside or further out is a fault. The round caps are
        // left out of the gap check: their fans meet the line's end in a point.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float d = DistanceToSegment(centre, l.from, l.to);
                const Vec2 along = l.to - l.from;
                const float t = Vec2::Dot(centre - l.from, along) / along.SqrLength();
                if (d < l.width / 2 - 1.5f && t > 0.02f && t < 0.98f) {
                    ASSERT_EQ(platform.Pixel(x, y), kPaint) << "gap at " << x << "," << y;
                }
                if (d > l.width / 2 + 1.5f) {
                    ASSERT_EQ(platform.Pixel(x, y), kClear) << "spill at " << x << "," << y;
                }
            }
    }
}

TEST(SoftwareFill, AbuttingRectanglesAndTrianglesLeaveNoSeam) {
    // Rectangles in two colours edge to edge at fractional pixels, with a triangle beside
    // each row sharing the rectangle's upright edge: every pixel of the union is painted.
    const std::vector<float> xs = {10.3f, 47.8f, 48.2f, 101.5f, 163.9f, 200.f, 241.45f};
    const std::vector<float> ys = {12.6f, 40.1f, 77.5f, 77.9f, 130.35f, 181.f, 222.7f};
    HeadlessPlatform platform(kW, kH);
    ASSERT_TRUE(platform.Ok());
    DrawList list = EmptyList();
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            std::vector<Vec2> quad;
            Shapes::Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, quad);
            Shapes::Emit(list, quad, (i + j) % 2 ? Color(1, 1, 1) : Color(1, 0, 0));
        }
        const Vec2 tri[3] = {{xs.back(), ys[j]}, {xs.back() + 60.7f, ys[j + 1]}, {xs.back(), ys[j + 1]}};
        Shapes::Emit(list, tri, Color(0, 0, 1));
    }
    platform.Render(list);
    for (int y = static_cast<int>(ys.front()) + 1; y < static_cast<int>(ys.back()) - 1; ++y)
        for (int x = static_cast<int>(xs.front()) + 1; x < static_cast<int>(xs.back()) + 1; ++x)
            ASSERT_NE(platform.Pixel(x, y), kClear) << "seam at " << x << "," << y;
}

TEST(SoftwareFill, FillsRectanglesFarBeyondTheTarget) {
    // A surface zoomed in far: its rectangle's edges lie way off the target.
    HeadlessPlatform platform(kW, kH);
    ASSERT_TRUE(platform.Ok());
    DrawList list = EmptyList();
    std::vector<Vec2> quad;
    Shapes::Quad({-3e9f, -3e9f, 6e9f, 6e9f}, quad);
    Shapes::Emit(list, quad, Color(1, 1, 1));
    quad.clear();
    Shapes::Quad({-3e6f, 10.5f, 3e6f + 20.25f, 30}, quad);  // ends on the target at x 20
    Shapes::Emit(list, quad, Color(1, 0, 0));
    platform.Render(list);
    for (auto [x, y] : {std::pair{0, 0}, {kW / 2, kH / 2}, {kW - 1, kH - 1}, {30, 20}})
        EXPECT_EQ(platform.Pixel(x, y), kPaint) << x << "," << y;
    EXPECT_EQ(platform.Pixel(0, 20), 0xFFFF0000u);
    EXPECT_EQ(platform.Pixel(19, 20), 0xFFFF0000u);
}

TEST(SoftwareFill, KeepsTrianglesThatCrossTheTargetWithEveryCornerOutside) {
    HeadlessPlatform platform(kW, kH);
    ASSERT_TRUE(platform.Ok());
    for (bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        DrawList list = EmptyList();
        const Vec2 huge[3] = {{-1000, -1000}, {3000, -1000}, {-1000, 3000}};
        const Vec2 away[3] = {{-50, -50}, {-10, -50}, {-50, -10}};  // wholly off the target
        Shapes::Emit(list, away, Color(1, 0, 0));
        Shapes::Emit(list, huge, Color(1, 1, 1, translucent ? 0.5f : 1.f));
        platform.Render(list);
        const uint32_t want = translucent ? 0xFF808080u : kPaint;
        for (auto [x, y] : {std::pair{0, 0}, {kW / 2, kH / 2}, {kW - 1, kH - 1}})
            EXPECT_NEAR(static_cast<double>(platform.Pixel(x, y) & 0xFF), static_cast<double>(want & 0xFF), 1.0)
                << x << "," << y;
    }
}
