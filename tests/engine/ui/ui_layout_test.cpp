/*
 * Checks where UI rectangles land on screen and what gets drawn for them, mostly on a 540×960
 * screen that is half the reference size. Layout values are in canvas units with y pointing up,
 * while screenRect answers in pixels from the top left with y pointing down, so expected numbers
 * are halved and flipped. The tests set anchors, pivots, scales or component fields, then read
 * back the rectangle or the list built by RenderPass. Layout queries reflect a change at once; the
 * per-frame cached frame and the safe area fitter are checked after an engine step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/text.h"
#include "engine/world/render_pass.h"
#include "engine/world/screen.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}

TEST(CanvasScale, MatchesWidthHeightOrABlend) {
    struct Case { Vec2 screen; float match; float scale; };
    // The reference is 1080×1920, and match goes from the width ratio at 0 to the height ratio at
    // 1. The blend is geometric: for 2160×960 the ratios 2 and 0.5 give sqrt(2 * 0.5) = 1, where a
    // plain average would give 1.25.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1},
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 2400}, 0, 1},      // a taller phone, matching widths
        {{1080, 2400}, 1, 1.25f},  // matching heights
        {{2160, 960}, 0.5f, 1},    // twice as wide, half as tall: the blend cancels out
        {{720, 1920}, 0.5f, std::sqrt(720.f / 1080)},
    };
    for (const Case& c : cases) {
        Engine engine;
        Screen::SetSize(c.screen);
        GameObject* o = GameObject::Create("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y << " m" << c.match;
        // The canvas size is in units, so multiplying it by the scale must give back the screen's
        // pixels.
        EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 0.01);
    }
}

class LayoutFixture : public ::testing::Test {
protected:
    Engine engine;
    GameObject* canvasObj = nullptr;
    void SetUp() override {
        // Both ratios are 0.5 here, so the scale is 0.5 whatever the canvas's match setting is.
        Screen::SetSize(Vec2{540, 960});  // half the reference: every length halves
        canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<Canvas>();
    }
    // Without a parent the node hangs directly under the canvas.
    RectTransform* Node(const char* name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObj);
        return o->AddComponent<RectTransform>();
    }
};

TEST_F(LayoutFixture, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;  // top-left origin, pixels on the 540×960 screen
    };
    // Example for the bottom-right case: the pivot sits at (1080 - 10, 10) units, or 535 px across
    // and 5 px above the bottom edge. The 50 px square therefore starts at (485, 905). With
    // stretched anchors sizeDelta is added to the anchored span: 1080 - 40 = 1040 units, or 520
    // px.
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {220, 455, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {200, 100},
         {10, 20, 100, 50}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100},
         {485, 905, 50, 50}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80},
         {10, 20, 520, 920}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200},
         {0, 0, 540, 100}},
        {"bottom half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 480, 540, 480}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Node(c.name);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->screenRect(), c.screen, c.name);
    }
}

TEST_F(LayoutFixture, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
    RectTransform* panel = Node("panel");
    panel->SetFixed({0.5f, 0.5f}, {400, 400});  // 200 px square centred at (270, 480)
    RectTransform* badge = Node("badge", panel->gameObject());
    // Anchors and pivot share the corner, so the badge lies inside the panel. The panel spans 170
    // to 370 across and 380 to 580 down, and 370 - 50 = 320 gives the badge's left edge.
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->sizeDelta = {100, 100};
    ExpectRect(badge->screenRect(), {320, 380, 50, 50}, "in the parent's top right corner");

    panel->gameObject()->transform.localScale = {2, 2, 1};  // about the panel's centre
    ExpectRect(panel->screenRect(), {70, 280, 400, 400}, "scaled panel");
    // The panel now spans 70 to 470 across and 280 to 680 down. The badge doubles to 100 px and
    // keeps to the corner: 470 - 100 = 370.
    ExpectRect(badge->screenRect(), {370, 280, 100, 100}, "its child follows");

    // A plain object between them groups without changing the layout.
    GameObject* group = GameObject::Create("group", panel->gameObject());
    badge->gameObject()->SetParent(group);
    ExpectRect(badge->screenRect(), {370, 280, 100, 100}, "through a plain object");
}

TEST_F(LayoutFixture, AnchoredPositionForAScreenPointPutsThePivotThere) {
    RectTransform* panel = Node("panel");
    panel->SetFixed({0, 0}, {300, 300}, {200, 200});
    RectTransform* icon = Node("icon", panel->gameObject());
    icon->SetFixed({0.25f, 0.75f}, {50, 50});
    // With the panel off centre and scaled, and the icon's anchor away from the corners, the
    // conversion has to undo the canvas scale, the panel's scale and the anchor offset together.
    // Reading the pivot back proves the round trip.
    panel->gameObject()->transform.localScale = {1.5f, 1.5f, 1};
    Vec2 target{123, 456};
    icon->SetAnchoredPosition(icon->AnchoredPositionForScreenPoint(target));
    Vec2 p = icon->screenPivot();
    EXPECT_NEAR(p.x, target.x, 0.01);
    EXPECT_NEAR(p.y, target.y, 0.01);
}

// The once-a-frame frame is FrameOf's for the frame it was asked in, whichever of a few
// parents is asked, and is worked out afresh the next frame.
TEST_F(LayoutFixture, TheFrameOfThisFrameFollowsTheLayoutFromFrameToFrame) {
    RectTransform* a = Node("a");
    a->SetFixed({0, 0}, {300, 300}, {200, 200});
    RectTransform* b = Node("b");
    b->SetFixed({1, 1}, {100, 100}, {-60, -60});
    // Asking for a again after b covers a switch to another parent and back within one frame.
    for (RectTransform* r : {a, b, a})
        ExpectRect(Canvas::FrameOfThisFrame(r->gameObject()).ScreenRect(),
                   Canvas::FrameOf(r->gameObject()).ScreenRect(), r->name());
    a->SetFixed({0, 0}, {300, 300}, {400, 100});
    // The move alone does not promise a fresh cached frame; the step starts the next frame, after
    // which the cached answer must match the direct one.
    engine.Step(1.0 / 60);
    ExpectRect(Canvas::FrameOfThisFrame(a->gameObject()).ScreenRect(), Canvas::FrameOf(a->gameObject()).ScreenRect(),
               "a, moved, next frame");
    ExpectRect(Canvas::FrameOfThisFrame(nullptr).ScreenRect(), Canvas::ScreenFrame(1).ScreenRect(), "no object");
}

TEST_F(LayoutFixture, ImageFillAndGroupAlphaShapeWhatIsDrawn) {
    RectTransform* bar = Node("bar");
    bar->SetFixed({0.5f, 0.5f}, {400, 40});  // 200 × 20 pixels
    auto* image = bar->gameObject()->AddComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    // The group sits on the canvas object and still reaches the bar below it: vertex alpha is 1 *
    // 0.5, which also makes the draw command blend.
    group->alpha = 0.5f;
    const DrawList& l = RenderPass::Get().Build();
    ASSERT_FALSE(l.vertices.empty());
    float x1 = -1e9f;
    for (const Vertex& v : l.vertices) x1 = std::max(x1, v.pos.x);
    EXPECT_NEAR(x1, 170 + 50, 0.01);  // a quarter of 200 from the left edge at 170
    EXPECT_FLOAT_EQ(l.vertices[0].color.a, 0.5f);
    EXPECT_TRUE(l.cmds[0].blend);

    image->fillAmount = 0;
    EXPECT_TRUE(RenderPass::Get().Build().vertices.empty());
    image->fillMethod = FillMethod::Radial;
    image->fillAmount = 0.5f;  // the right half of the bar
    // The vertices form a plain triangle list. Half the cross product of two edges is a triangle's
    // area, and fabs makes the winding irrelevant. The sum should be half of the 200 × 20 bar,
    // 2000 square pixels, with nothing left of the centre at 270.
    float area = 0, xmin = 1e9f;
    const DrawList& r = RenderPass::Get().Build();
    for (size_t i = 0; i + 2 < r.vertices.size(); i += 3) {
        Vec2 a = r.vertices[i].pos, b = r.vertices[i + 1].pos, c = r.vertices[i + 2].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        xmin = std::min({xmin, a.x, b.x, c.x});
    }
    EXPECT_NEAR(area, 100 * 20, 20);
    EXPECT_NEAR(xmin, 270, 0.5);
}

TEST_F(LayoutFixture, AutoSizedTextTakesTheLargestSizeThatFits) {
    RectTransform* label = Node("label");
    label->SetFixed({0.5f, 0.5f}, {400, 100});  // 200 × 50 pixels
    auto* text = label->gameObject()->AddComponent<Text>();
    text->autoSize = true;
    text->minSize = 10;
    text->maxSize = 80;
    ITextMeasurer& m = Text::Measurer();
    const float ppu = 0.5f;
    // Sizes are in canvas units while the measurer takes pixels, hence the factor ppu, which
    // equals this canvas's scale. Half a pixel of slack absorbs rounding.
    auto fits = [&](float size) {
        Vec2 s = m.Measure(text->text, size * ppu, false, "English");
        return s.x <= 200.5f && s.y <= 50.5f;
    };

    text->text = "Hi";
    float shortSize = text->ResolveFontSize({200, 50}, ppu, "English");
    text->text = "A much longer label that needs room";
    float longSize = text->ResolveFontSize({200, 50}, ppu, "English");
    EXPECT_LT(longSize, shortSize);
    for (float s : {shortSize, longSize}) EXPECT_GE(s, text->minSize);
    // Fitting at this size but not one unit larger is what makes it the largest; this needs a text
    // long enough to stay below maxSize.
    EXPECT_TRUE(fits(longSize));
    EXPECT_FALSE(fits(longSize + 1));

    text->text = std::string(400, 'W');  // can never fit: the minimum
    // The minimum wins over fitting, so text this long may overflow its box.
    EXPECT_EQ(text->ResolveFontSize({200, 50}, ppu, "English"), 10);

    // The drawn text carries the resolved size in pixels.
    text->text = "Hi";
    const DrawList& l = RenderPass::Get().Build();
    ASSERT_EQ(l.texts.size(), 1u);
    EXPECT_FLOAT_EQ(l.texts[0].pixelSize, shortSize * ppu);
    // 200 × 50 px around the screen's centre (270, 480) starts at (170, 455).
    ExpectRect(l.texts[0].box, {170, 455, 200, 50}, "text box");
}

TEST_F(LayoutFixture, SafeAreaFitterFitsAndTellsWhenApplied) {
    Screen::SetSafeArea(Rect{0, 60, 540, 880});  // a notch on top, a bar at the bottom
    GameObject* safe = GameObject::Create("Safe", canvasObj);
    auto* fitter = safe->AddComponent<SafeAreaFitter>();
    int applied = 0;
    fitter->onApplied.Add(this, [&] { ++applied; });
    engine.Step(1.0 / 60);
    EXPECT_EQ(applied, 1);
    ExpectRect(safe->GetComponent<RectTransform>()->screenRect(), {0, 60, 540, 880}, "safe area");
    // Nothing has changed since the last step, so the fitter must not announce itself again;
    // listeners hear only of a real change.
    engine.Step(1.0 / 60);
    EXPECT_EQ(applied, 1);

    Screen::SetSafeArea(std::nullopt);  // desktop: the whole screen
    engine.Step(1.0 / 60);
    EXPECT_EQ(applied, 2);
    ExpectRect(safe->GetComponent<RectTransform>()->screenRect(), {0, 0, 540, 960}, "whole screen");
}

}  // namespace
