// What the player sees of the price tag and the route hint: drawn headless over a map
// point, red with a cross while the purse is short, green with a tick once it covers
// the price.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "game/core/coin_converter.h"
#include "game/localization/locale_service.h"
#include "game/network/buy_road_widget.h"
#include "game/network/path_find_widget.h"
#include "../support/headless_game.h"

namespace {

// Boots the game headless, draws the price tag and the route hint on one canvas, and inspects the
// resulting texts, rectangles and pixels. Near compares red, green and blue within a tolerance of
// 12 out of 255 and ignores alpha. The tests set a widget's state, step with drawing switched on,
// and only then look at the text list or sample a pixel, because both reflect the last drawn
// frame.
bool Near(uint32_t argb, engine::Color c, int tolerance = 12) {
    auto channel = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    auto byte = [](float f) { return static_cast<int>(f * 255.f + 0.5f); };
    return std::abs(channel(argb, 16) - byte(c.r)) <= tolerance && std::abs(channel(argb, 8) - byte(c.g)) <= tolerance &&
           std::abs(channel(argb, 0) - byte(c.b)) <= tolerance;
}

class PriceTagScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once and the test body is not run, so nothing below
        // works on an app that did not open.
        ASSERT_TRUE(app.Open(1080, 1920));
        app.engine->Boot(-1);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform().localPosition = {0, 0, -10};
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* tagPlace = engine::GameObject::Create("BuyRoadWidget", canvas);
        tagPlace->AddComponent<engine::RectTransform>()->Stretch();
        tag = game::BuildBuyRoadWidget(tagPlace);
        engine::GameObject* hintPlace = engine::GameObject::Create("PathFindWidget", canvas);
        hintPlace->AddComponent<engine::RectTransform>()->Stretch();
        hint = game::BuildPathFindWidget(hintPlace);
        station = engine::GameObject::Create("Station");
        // Off the camera's axis in both x and y, so a widget left at the screen centre would fail
        // the position checks.
        station->transform.localPosition = {1, -2, 0};
        app.Step();
    }
    engine::Vec2 Centre(engine::GameObject* o) const {
        return o->GetComponent<engine::RectTransform>()->screenRect().Center();
    }
    // Fractions are cut off, so the sample is the pixel that contains the point.
    uint32_t PixelAt(engine::Vec2 p) const { return app.platform->Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Matches the whole string of a text draw, not a part of it.
    bool Drawn(const std::string& text) const {
        for (const engine::TextDraw& t : engine::RenderPass::Get().list().texts)
            if (t.text == text) return true;
        return false;
    }

    testsupport::HeadlessGame app{"price-tag"};
    engine::Camera* camera = nullptr;
    game::BuyRoadWidget* tag = nullptr;
    game::PathFindWidget* hint = nullptr;
    engine::GameObject* station = nullptr;
};

TEST_F(PriceTagScreen, StandsOnItsStationInTheRefusalLookThenTheAffordableOne) {
    tag->SetPosition(station->position());
    // Price first, then the purse: 500 against 1999 is 1499 short, which gives the refusal look.
    tag->Init(game::Coins(1999), game::Coins(500));
    app.Step();
    app.Step(1, true);
    const std::string text = game::CoinConverter::Convert(game::Coins(1999));
    EXPECT_TRUE(Drawn(text)) << text;

    // the tag stands on the station: its bottom edge there, its body above it
    const engine::Rect body = tag->tag->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 at = camera->WorldToScreen(station->position());
    // Screen y grows downwards, so y + h is the lower edge.
    EXPECT_NEAR(body.y + body.h, at.y, 1.f);
    EXPECT_NEAR(body.x + body.w / 2, at.x, 1.f);

    const engine::Vec2 icon = Centre(tag->rejectObject);
    EXPECT_TRUE(body.Contains(icon));
    // Sampled 25 pixels left of the icon's centre and compared with the widget's own colour, so
    // the test holds no colour value of its own.
    EXPECT_TRUE(Near(PixelAt({icon.x - 25, icon.y}), tag->rejectColor)) << std::hex << PixelAt({icon.x - 25, icon.y});

    // coins arrive: the same tag turns to its affordable look
    game::Coins delta(2000);
    // 500 + 2000 = 2500 covers 1999. Init is not called again, so the change of look has to come
    // from this handler.
    tag->OnCoinsChange(game::Coins(2500), delta, {});
    app.Step(1, true);
    const engine::Vec2 tick = Centre(tag->confirmObject);
    EXPECT_TRUE(Near(PixelAt({tick.x - 25, tick.y}), tag->confirmColor)) << std::hex << PixelAt({tick.x - 25, tick.y});
    // The price text must survive the change of look.
    EXPECT_TRUE(Drawn(text));
}

TEST_F(PriceTagScreen, HintIsDrawnNextToTheStationInThePlayersWords) {
    hint->ControlWidgetState(true, station, game::PathFindWidgetType::open_regions);
    app.Step();
    app.Step(1, true);
    EXPECT_TRUE(Drawn(game::LocaleService::Instance().GetString("open_regions")));
    const engine::Vec2 at = camera->WorldToScreen(station->position() + hint->pathFindWidgetOffset);
    const engine::Vec2 centre = Centre(hint->container);
    EXPECT_NEAR(centre.x, at.x, 1.f);
    EXPECT_NEAR(centre.y, at.y, 1.f);
    hint->HideContainer();
    // Draws a new frame first; otherwise the list would still hold the texts from before the hint
    // was hidden.
    app.Step(1, true);
    EXPECT_FALSE(Drawn(game::LocaleService::Instance().GetString("open_regions")));
}

}  // namespace
