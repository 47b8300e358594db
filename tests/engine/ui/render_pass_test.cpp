/*
 * Builds draw lists from small scenes and checks the resulting triangles, colours and counts
 * rather than a finished picture. A test sets up renderers, calls Build on the shared RenderPass
 * and reads its list or statistics; after a change to the scene it must build again to see the
 * effect. Vertices do not name the object they came from, so sprites get distinct colours, and the
 * sequence of colours shows what was drawn and in which order. Sizes are checked by summing
 * triangle areas in square pixels, at 192 × 192 per square unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/render_pass.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"

using namespace engine;

namespace {

// A 1080×1920 screen with a camera at the origin showing 10 world units of height:
// 192 pixels per unit, the world origin at the screen centre (540, 960).
class RenderFixture : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::SetSize(Vec2{1080, 1920});
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    // Returns the renderer so that a test can adjust it further. The size is left at the
    // renderer's default unless the test sets it.
    SpriteRenderer* Sprite(const char* name, Color c, int layer, int order, Vec2 at = {},
                           GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform.localPosition = Vec3(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->color = c;
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return s;
    }
    // The colours in the order they were drawn (runs of one colour folded).
    static std::vector<Color> DrawnColours(const DrawList& l) {
        // Only neighbouring repeats are folded, so red, red, green, red gives red, green, red. A
        // colour that comes back later is therefore still visible in the result.
        std::vector<Color> out;
        for (const Vertex& v : l.vertices)
            if (out.empty() || !(out.back() == v.color)) out.push_back(v.color);
        return out;
    }
    // Reads the vertices in threes as separate triangles. Taking the absolute value makes the
    // winding irrelevant, but overlapping triangles are counted twice, so the sum equals the
    // visible area only when they do not overlap.
    static float Area(const DrawList& l) {
        float a = 0;
        for (size_t i = 0; i + 2 < l.vertices.size(); i += 3) {
            Vec2 p = l.vertices[i].pos, q = l.vertices[i + 1].pos, r = l.vertices[i + 2].pos;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    }
};

// Whether p lies in the convex polygon, allowing `slack` pixels outside its edges.
bool InsideConvex(const std::vector<Vec2>& poly, Vec2 p, float slack) {
    // Takes the sign from the polygon itself, so points listed in either direction work.
    float orient = Shapes::SignedArea(poly) > 0 ? 1.f : -1.f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // The cross product divided by the edge's length is the distance from that edge, which is
        // why the slack is in pixels. Neighbouring points must differ, since their distance is the
        // divisor.
        if (orient * cross / Vec2::Distance(a, b) < -slack) return false;
    }
    return true;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// In the second case the point is one unit right and up: 540 + 192 = 732 and 960 − 192 = 768. In
// the last, 96 px per unit gives 540 − 96 = 444 and 960 + 192 = 1152.
TEST_F(RenderFixture, CameraMapsWorldAndScreenBothWays) {
    struct Case { Vec3 camAt; float size; Vec3 world; Vec2 screen; };
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {540, 960}},
        {{0, 0, -10}, 5, {1, 1, 0}, {732, 768}},      // y up in the world, down on screen
        {{2, 3, -10}, 5, {2, 3, 0}, {540, 960}},
        {{0, 0, -10}, 10, {-1, -2, 0}, {444, 1152}},  // zoomed out: 96 px per unit
    };
    for (const Case& c : cases) {
        camera->gameObject()->transform.localPosition = c.camAt;
        camera->orthographicSize = c.size;
        Vec2 s = camera->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        // The way back is compared in x and y alone, because a screen point carries no depth.
        Vec3 w = camera->ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
    }
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderFixture, SortsByLayerThenOrderThenTreeOrder) {
    GameObject* group = GameObject::Create("group");
    Sprite("late", kBlue, 0, 5, {}, group);
    Sprite("top layer", kWhite, 1, -100);
    Sprite("early", kGreen, 0, 5, {}, group);  // same layer and order: after its sibling
    Sprite("low order", kRed, 0, -1);
    // The white sprite comes last despite its order of -100, because the layer is compared first
    // and the order only decides within a layer.
    const DrawList& l = RenderPass::Get().Build();
    EXPECT_EQ(DrawnColours(l), (std::vector<Color>{kRed, kBlue, kGreen, kWhite}));

    // Moving an object in the tree changes the order among equals.
    group->GetChild(1)->SetAsFirstSibling();
    EXPECT_EQ(DrawnColours(RenderPass::Get().Build()), (std::vector<Color>{kRed, kGreen, kBlue, kWhite}));
}

// The view is 1080 / 192 = 5.625 units wide. A sprite centred at −2.9 lies just outside the
// half-width of 2.8125, but part of it reaches in and it must be drawn.
TEST_F(RenderFixture, OffScreenAndInactiveRenderersAreLeftOut) {
    Sprite("visible", kRed, 0, 0);
    Sprite("far right", kGreen, 0, 0, {50, 0});
    auto* edge = Sprite("straddles the edge", kBlue, 0, 0, {-2.9f, 0});  // screen half-width 2.8125
    Sprite("hidden", kWhite, 0, 0)->gameObject()->SetActive(false);
    RenderPass& pass = RenderPass::Get();
    pass.Build();
    // The hidden sprite is in neither number: culled counts renderers that are active but out of
    // view.
    EXPECT_EQ(pass.stats().drawn, 2u);
    EXPECT_EQ(pass.stats().culled, 1u);
    EXPECT_EQ(DrawnColours(pass.list()), (std::vector<Color>{kRed, kBlue}));

    camera->gameObject()->transform.localPosition = {50, 0, -10};  // panned over
    pass.Build();
    EXPECT_EQ(DrawnColours(pass.list()), (std::vector<Color>{kGreen}));
    // Now red and blue are the ones out of view. Disabling the blue one below lowers the number to
    // 1, as a disabled renderer is not considered at all.
    EXPECT_EQ(pass.stats().culled, 2u);
    edge->SetEnabled(false);
    pass.Build();
    EXPECT_EQ(pass.stats().culled, 1u);
}

TEST_F(RenderFixture, ShapesFollowTheObjectTransform) {
    auto* s = Sprite("rect", kRed, 0, 0, {1, 0});
    s->size = {2, 1};
    // The scale must act before the rotation: 2 × 1 becomes 1 × 2 and is then turned. In the
    // opposite order the result would be 0.5 wide and 4 tall.
    s->gameObject()->transform.localScale = {0.5f, 2, 1};
    s->gameObject()->transform.localRotation = 90;
    const DrawList& l = RenderPass::Get().Build();
    // 1×2 world units turned a quarter: 2 wide, 1 tall → 384 × 192 pixels around (732, 960).
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : l.vertices) {
        x0 = std::min(x0, v.pos.x); x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y); y1 = std::max(y1, v.pos.y);
    }
    EXPECT_NEAR(x0, 732 - 192, 0.01);
    EXPECT_NEAR(x1, 732 + 192, 0.01);
    EXPECT_NEAR(y0, 960 - 96, 0.01);
    EXPECT_NEAR(y1, 960 + 96, 0.01);
}

// The stamp shows only where a mask covers it, so it vanishes without one. The rail is drawn as a
// blue sprite and also lends its shape to the mask, at a lower order than the stamp, so blue comes
// before red.
TEST_F(RenderFixture, DrawnInsideMasksShowsOnlyInsideTheMask) {
    auto* stamp = Sprite("stamp", kRed, 0, 10);
    stamp->size = {4, 4};
    stamp->maskInteraction = MaskInteraction::VisibleInsideMask;
    RenderPass& pass = RenderPass::Get();
    pass.Build();
    EXPECT_TRUE(pass.list().vertices.empty()) << "no mask, nothing shows";

    // A rail-like mask: a 2×0.5 quad turned 30°, taken from a sprite.
    auto* rail = Sprite("rail", kBlue, 0, 5, {0.5f, 0});
    rail->size = {2, 0.5f};
    rail->gameObject()->transform.localRotation = 30;
    auto* mask = rail->gameObject()->AddComponent<SpriteMask>();
    mask->CopyShape(rail);
    pass.Build();
    std::vector<Vec2> maskPoly;
    {
        std::vector<std::vector<Vec2>> pieces;
        // Asks the mask for its outline in screen pixels, in the same coordinates as the vertices.
        // A plain quad must come back as one piece.
        mask->ScreenPieces(camera->WorldToScreenMap(), pieces);
        ASSERT_EQ(pieces.size(), 1u);
        maskPoly = pieces[0];
    }
    DrawList inside;
    // The list also holds the rail's own blue triangles, so the stamp's part is picked out by
    // colour before it is measured.
    for (const Vertex& v : pass.list().vertices)
        if (v.color == kRed) inside.vertices.push_back(v);
    ASSERT_FALSE(inside.vertices.empty());
    // Checks that nothing spills outside the mask. The area check below covers the other side,
    // that nothing inside it is missing: 2 × 0.5 × 192 × 192 = 36864.
    for (const Vertex& v : inside.vertices) EXPECT_TRUE(InsideConvex(maskPoly, v.pos, 0.5f));
    // The whole quad lies inside the big stamp, so the visible part is the quad itself.
    EXPECT_NEAR(Area(inside), 2 * 0.5f * 192 * 192, 50);

    // A mask limited to a range that excludes the stamp's order hides it again.
    mask->customRange = true;
    // The range runs from order 0 to 9 in layer 0, and the stamp is at 10. Raising the front to 10
    // brings it back, so the front end is inclusive.
    mask->backLayer = 0; mask->backOrder = 0;
    mask->frontLayer = 0; mask->frontOrder = 9;
    pass.Build();
    EXPECT_EQ(DrawnColours(pass.list()), (std::vector<Color>{kBlue}));
    mask->frontOrder = 10;
    pass.Build();
    EXPECT_EQ(DrawnColours(pass.list()), (std::vector<Color>{kBlue, kRed}));
    // Below its alpha cut-off a mask covers nothing.
    mask->alpha = 0.1f;
    pass.Build();
    EXPECT_EQ(DrawnColours(pass.list()), (std::vector<Color>{kBlue}));
}

// The outline has an inward corner. Filling straight across it would give 3.5 square units instead
// of 3, far beyond the tolerance of one square pixel.
TEST_F(RenderFixture, MeshFillsAConcaveOutlineAndMaterialsRecolour) {
    GameObject* region = GameObject::Create("region");
    auto* mesh = region->AddComponent<MeshRenderer>();
    // An L of three unit squares.
    mesh->SetPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    mesh->color = Color{0.2f, 0.6f, 0.4f, 1};
    mesh->material = Material::Grey;
    const DrawList& l = RenderPass::Get().Build();
    EXPECT_NEAR(Area(l), 3 * 192 * 192, 1);
    // The grey is a weighted sum of the channels, 0.0598 + 0.3522 + 0.0456 = 0.4576, and the alpha
    // is left as it was.
    float grey = 0.299f * 0.2f + 0.587f * 0.6f + 0.114f * 0.4f;
    ASSERT_FALSE(l.vertices.empty());
    EXPECT_EQ(l.vertices[0].color, (Color{grey, grey, grey, 1}));
}

TEST_F(RenderFixture, RoundShapesAndTranslucencyReachTheList) {
    auto* disc = Sprite("disc", Color{1, 1, 1, 0.5f}, 0, 0);
    disc->shape = SpriteShape::Disc;
    disc->size = {1, 1};
    auto* ring = Sprite("ring", kBlue, 0, 1, {2, 0});
    ring->shape = SpriteShape::Ring;
    ring->size = {1, 1};
    ring->ringWidth = 0.25f;
    const DrawList& l = RenderPass::Get().Build();
    DrawList d, r;
    // Separates the two shapes by colour, blue for the ring and the rest for the disc, so that
    // their areas can be measured apart.
    for (const Vertex& v : l.vertices) (v.color == kBlue ? r : d).vertices.push_back(v);
    float px = 192;
    // The disc has radius 0.5, so its area is π × 0.25. The ring's hole has radius 0.5 − 0.25 =
    // 0.25, which takes away π × 0.0625. The tolerances of 2 and 3 percent allow for circles built
    // from straight edges.
    EXPECT_NEAR(Area(d), kPi * 0.25f * px * px, 0.02 * kPi * 0.25f * px * px);
    EXPECT_NEAR(Area(r), kPi * (0.25f - 0.0625f) * px * px, 0.03 * kPi * 0.25f * px * px);
    ASSERT_FALSE(l.cmds.empty());
    // The disc has the lower order and is drawn first, so its half-transparent colour must switch
    // on blending in the first command.
    EXPECT_TRUE(l.cmds[0].blend);
}

TEST_F(RenderFixture, UiIsDrawnAfterTheWorld) {
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", canvasObj);
    panel->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {100, 100});
    panel->AddComponent<Image>()->color = kGreen;
    // A world sprite in a high layer is still under the UI.
    Sprite("world", kRed, 100, 100);
    const DrawList& l = RenderPass::Get().Build();
    // Red before green: neither the layer nor the order of a world sprite can lift it above the
    // canvas.
    EXPECT_EQ(DrawnColours(l), (std::vector<Color>{kRed, kGreen}));
}

TEST_F(RenderFixture, TheListIsReusedFromFrameToFrame) {
    for (int i = 0; i < 50; ++i) Sprite("s", kRed, 0, i, {i * 0.01f, 0});
    RenderPass& pass = RenderPass::Get();
    pass.Build();
    // Copied before the second build, because the list is the same object and will be refilled.
    // The address of its storage must not change either, which shows that building the same scene
    // again does not reallocate.
    size_t vertices = pass.list().vertices.size();
    const Vertex* storage = pass.list().vertices.data();
    pass.Build();
    EXPECT_EQ(pass.list().vertices.size(), vertices);
    EXPECT_EQ(pass.list().vertices.data(), storage);
}

}  // namespace
