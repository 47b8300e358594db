// The offscreen platform: exact pixels for opaque and blended shapes, text placed in
// its box, identical PNGs run after run, injected input and a clock that steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/shapes.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform_factory.h"

using engine::Color;
using engine::DrawList;
using engine::Shapes;
using engine::Vec2;
using platform::HeadlessPlatform;

namespace {

// Pixel values are packed as 0xAARRGGBB, so opaque red, 0xFFFF0000, splits into R 255, G 0 and B
// 0. Alpha is not unpacked.
uint8_t R(uint32_t p) { return (p >> 16) & 0xFF; }
uint8_t G(uint32_t p) { return (p >> 8) & 0xFF; }
uint8_t B(uint32_t p) { return p & 0xFF; }

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that can't
// be opened reads as an empty string rather than an error, so callers must check the size.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessPlatform platform{200, 120};
    // The list has the same 200 by 120 size as the platform, so shape coordinates and Pixel()
    // coordinates agree. The tests read 0xFFFFFFFF, this clear colour, as "nothing drawn here".
    DrawList list = [] {
        DrawList l;
        l.width = 200;
        l.height = 120;
        l.clearColor = Color(1, 1, 1);
        return l;
    }();
    std::filesystem::path dir = std::filesystem::path(BOROUGHS_BINARY_DIR) / "platform_test_out";
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a platform
        // that failed to start.
        ASSERT_TRUE(platform.Ok());
        std::filesystem::create_directories(dir);
    }
};

}  // namespace

TEST_F(HeadlessTest, OpaqueTriangleHasExactColourInsideAndClearOutside) {
    engine::Vertex tri[3] = {{{20, 20}, Color(1, 0, 0)}, {{180, 20}, Color(1, 0, 0)},
                             {{100, 110}, Color(1, 0, 0)}};
    list.AddTriangles(tri, 3);
    platform.Render(list);
    EXPECT_EQ(platform.Pixel(100, 50), 0xFFFF0000u);
    EXPECT_EQ(platform.Pixel(5, 5), 0xFFFFFFFFu);
    // At y 100 the left side has reached x = 20 + 80 * 80 / 90, about 91. The point is thus inside
    // the triangle's bounding box but outside the triangle.
    EXPECT_EQ(platform.Pixel(30, 100), 0xFFFFFFFFu);  // beside the slanted edge
    EXPECT_EQ(platform.ScreenSize(), Vec2(200, 120));
}

TEST_F(HeadlessTest, BlendsOnlyCommandsThatAskForIt) {
    struct Case {
        const char* name;
        bool blend;
        // Half blue over white gives 0.5 * 0 + 0.5 * 255, about 127, in red and green, while blue
        // stays 255. Written straight, the disc's own 0, 0, 255 must come out although its alpha
        // is 0.5.
        uint8_t r, g, b;  // expected over white
    };
    for (const Case& c : {Case{"translucent blue blends", true, 127, 127, 255},
                          Case{"unblended command writes straight", false, 0, 0, 255}}) {
        SCOPED_TRACE(c.name);
        list.Clear();
        Shapes::FillDisc(list, {100, 60}, 40, Color(0, 0, 1, 0.5f));
        // Overrides the flag the fill set for itself, so the second case shows that the renderer
        // follows the command and not the alpha of the vertices. The disc is the only shape in the
        // list, so back() is its command.
        list.cmds.back().blend = c.blend;
        platform.Render(list);
        uint32_t p = platform.Pixel(100, 60);
        EXPECT_NEAR(R(p), c.r, 3);  // the software blender rounds a little
        EXPECT_NEAR(G(p), c.g, 3);
        EXPECT_NEAR(B(p), c.b, 3);
        EXPECT_EQ(platform.Pixel(10, 10), 0xFFFFFFFFu);
    }
    // Half-transparent white over an opaque red shape drawn before it.
    list.Clear();
    Shapes::FillRect(list, {0, 0, 200, 120}, Color(1, 0, 0));
    Shapes::FillDisc(list, {100, 60}, 30, Color(0, 1, 0));
    // The long side runs along x + y = 400, and the target's far corner sums to only 320, so the
    // veil covers the whole target.
    engine::Vertex veil[3] = {{{0, 0}, Color(1, 1, 1, 0.5f)}, {{400, 0}, Color(1, 1, 1, 0.5f)},
                              {{0, 400}, Color(1, 1, 1, 0.5f)}};
    list.AddText({"", 10, {}, engine::TextAlign::Center, engine::TextAlign::Center, Color(), false});
    // No blend flag is passed: the translucency shows only in the vertex colours, yet the pixels
    // below must come out blended.
    list.AddTriangles(veil, 3);
    platform.Render(list);
    uint32_t p = platform.Pixel(10, 10);
    EXPECT_NEAR(R(p), 255, 3);  // the software blender rounds down a little
    EXPECT_NEAR(G(p), 127, 3);
    // The centre of the green disc: half white over green gives 127, 255, 127, where the red
    // around it gives 255, 127, 127.
    uint32_t q = platform.Pixel(100, 60);
    EXPECT_NEAR(R(q), 127, 3);
    EXPECT_NEAR(G(q), 255, 3);
}

TEST_F(HeadlessTest, TextLandsInsideItsBoxByAlignment) {
    const engine::Rect box{10, 20, 180, 80};
    const Vec2 size = platform.Text().Measure("Metro 42", 24, false, "English");
    ASSERT_GT(size.x, 0);
    // One value serves both axes, so the text is tried at the top left, in the middle and at the
    // bottom right.
    for (auto align : {engine::TextAlign::Start, engine::TextAlign::Center, engine::TextAlign::End}) {
        list.Clear();
        list.AddText({"Metro 42", 24, box, align, align, Color(0, 0, 0), false});
        platform.Render(list);
        // The start values lie outside the 200 by 120 target. A maxX still at -1 after the scan
        // means that no pixel differed from the clear colour.
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                if (platform.Pixel(x, y) != 0xFFFFFFFFu) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no ink";
        // A text measured 90 wide would start at x 10, 55 or 100 for Start, Center and End in this
        // box, which is 180 wide from x 10.
        float left = align == engine::TextAlign::Start ? box.x
                     : align == engine::TextAlign::End ? box.x + box.w - size.x
                                                       : box.x + (box.w - size.x) / 2;
        float top = align == engine::TextAlign::Start ? box.y
                    : align == engine::TextAlign::End ? box.y + box.h - size.y
                                                      : box.y + (box.h - size.y) / 2;
        // Ink sits within the measured rectangle placed by the alignment.
        EXPECT_GE(minX, left - 1);
        EXPECT_LE(maxX, left + size.x + 1);
        EXPECT_GE(minY, top - 1);
        EXPECT_LE(maxY, top + size.y + 1);
        // The bounds above would also pass for a single dot, so the ink must span most of the
        // measured width too.
        EXPECT_GT(maxX - minX, size.x * 0.8f);
    }
}

TEST_F(HeadlessTest, TextTakesItsColourAndAlpha) {
    list.AddText({"████", 40, {0, 0, 200, 120}, engine::TextAlign::Center,
                  engine::TextAlign::Center, Color(0, 0.5f, 0), false});
    list.AddText({"████", 40, {0, 0, 200, 60}, engine::TextAlign::Center,
                  engine::TextAlign::Start, Color(0, 0, 1, 0.5f), false});
    platform.Render(list);
    // The full block glyph is solid ink in the middle of the line.
    uint32_t solid = platform.Pixel(100, 60);
    EXPECT_NEAR(G(solid), 128, 2);
    EXPECT_NEAR(R(solid), 0, 2);
    // Near the top only the half-transparent blue is expected, over white: red 127, blue 255. Over
    // the opaque green, red would be near 0 instead.
    uint32_t veiled = platform.Pixel(100, 20);
    EXPECT_NEAR(R(veiled), 127, 3);
    EXPECT_NEAR(B(veiled), 255, 2);
}

TEST_F(HeadlessTest, SameFrameGivesByteIdenticalPngsAcrossPlatforms) {
    // Builds a new list on each call, so the two runs share no drawing state and any difference
    // comes from the platforms.
    auto draw = [](engine::IPlatform& p, const std::string& file) {
        DrawList l;
        l.width = l.height = 160;
        std::vector<Vec2> rail = {{10, 10}, {80, 80}, {150, 80}};
        Shapes::DrawPolyline(l, rail, 9, Color::Hex(0x2E9E4F));
        Shapes::FillRing(l, {80, 80}, 8, 13, Color::Hex(0x2E9E4F));
        Shapes::FillDisc(l, {80, 80}, 8, Color(1, 1, 1));
        Shapes::FillRoundedRect(l, {20, 110, 120, 40}, 12, Color(0, 0, 0, 0.4f));
        l.AddText({"1.5K 設定", 20, {20, 110, 120, 40}, engine::TextAlign::Center,
                   engine::TextAlign::Center, Color(1, 1, 1), true});
        p.Render(l);
        return p.SaveScreenshot(file);
    };
    auto a = platform::CreateHeadlessPlatform(160, 160);
    auto b = platform::CreateHeadlessPlatform(160, 160);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(draw(*a, (dir / "same_a.png").string()));
    ASSERT_TRUE(draw(*b, (dir / "same_b.png").string()));
    std::string fa = ReadFile(dir / "same_a.png"), fb = ReadFile(dir / "same_b.png");
    // Two missing or empty files would compare equal, so the size is checked before the contents.
    EXPECT_GT(fa.size(), 100u);
    // A PNG file starts with byte 0x89 and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(fa.substr(1, 3), "PNG");
    // Compared as a bool, so that a failure doesn't print two binary files.
    EXPECT_TRUE(fa == fb) << "the two PNG files differ";
    EXPECT_FALSE(platform.SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST_F(HeadlessTest, InjectedInputArrivesOnceInOrder) {
    using T = engine::InputEvent::Type;
    platform.Inject({T::PointerDown, 0, {10, 10}, 0});
    platform.Inject({T::PointerMove, 0, {20, 15}, 0});
    platform.Inject({T::PointerUp, 0, {20, 15}, 0});
    std::vector<engine::InputEvent> events;
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, T::PointerDown);
    EXPECT_EQ(events[1].position, Vec2(20, 15));
    EXPECT_EQ(events[2].type, T::PointerUp);
    // Emptied so that the second poll shows only what it delivers itself; an event handed out
    // twice would turn up here.
    events.clear();
    platform.PollEvents(events);
    EXPECT_TRUE(events.empty());

    platform.Resize(90, 160);
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, T::Resize);
    // The event carries the new width and height in its position field.
    EXPECT_EQ(events[0].position, Vec2(90, 160));
    EXPECT_EQ(platform.ScreenSize(), Vec2(90, 160));
}

TEST_F(HeadlessTest, ClockMovesOnlyWhenStepped) {
    EXPECT_EQ(platform.RealSeconds(), 0.0);
    platform.Advance();
    platform.Advance();
    // Each Advance is one frame of 1/60 s.
    EXPECT_DOUBLE_EQ(platform.RealSeconds(), 2.0 / 60.0);
    // The argument is a point in time, not a duration: the clock lands on 0.5 and not on 2/60 +
    // 0.5.
    platform.WaitUntil(0.5);
    EXPECT_DOUBLE_EQ(platform.RealSeconds(), 0.5);
    platform.WaitUntil(0.1);  // never backwards
    EXPECT_DOUBLE_EQ(platform.RealSeconds(), 0.5);
    platform.OpenURL("mailto:support@example.com");
    EXPECT_EQ(platform.LastOpenedURL(), "mailto:support@example.com");
    EXPECT_TRUE(platform.IsHeadless());
}
