// The station upgrade panel as a player sees it: rendered headless and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/render_pass.h"
#include "game/network/connector.h"
#include "game/network/upgrade_station_widget.h"
#include "game/localization/locale_service.h"
#include "../support/headless_game.h"

using namespace game;

namespace {

// Channels are held as int so that the differences taken in Grey and Near can go below zero before
// std::abs.
struct Rgb {
    int r, g, b;
};
// Takes the pixel as 0xAARRGGBB and drops the alpha: 0xFF336699 gives 51, 102, 153.
Rgb Split(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}
// Compares neighbouring channels only, so red and blue may lie up to 14 apart: 100, 107, 114 still
// counts as grey. Black and white count as well.
bool Grey(uint32_t argb) {
    Rgb c = Split(argb);
    return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8;
}
// The wanted channels run from 0 to 1 and are scaled to 255 and cut to whole numbers: 0.5 becomes
// 127, so with the default tolerance 119 to 135 pass. Alpha is not compared.
bool Near(uint32_t argb, engine::Color want, int tolerance = 8) {
    Rgb c = Split(argb);
    return std::abs(c.r - static_cast<int>(want.r * 255)) <= tolerance &&
           std::abs(c.g - static_cast<int>(want.g * 255)) <= tolerance &&
           std::abs(c.b - static_cast<int>(want.b * 255)) <= tolerance;
}

class UpgradeStationLook : public ::testing::Test {
protected:
    // Builds the panel but does not call Init, then renders once, so each test starts from a frame
    // in which nothing has opened it. A failed Open ends the set-up, and gtest then skips the test
    // body.
    void SetUp() override {
        ASSERT_TRUE(app.Open(1080, 1920));
        auto* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<engine::Canvas>();
        widget = BuildUpgradeStationWidget(hud);
        station = engine::GameObject::Create("Station")->AddComponent<Station>();
        Render();
    }
    // Pixels and drawn texts come from the rendered frame, so the tests call this after each
    // change and before they read.
    void Render() { app.Step(1, true); }
    engine::Rect ButtonRect() const { return widget->button->GetComponent<engine::RectTransform>()->screenRect(); }
    // A point of the button's background, clear of its icon and text.
    uint32_t ButtonBackground() const {
        engine::Rect r = ButtonRect();
        // The point lies 30 pixels in from the right edge at half height: a button at x 400, y
        // 1000, 300 wide and 100 high is read at 670, 1050.
        return app.platform->Pixel(static_cast<int>(r.x + r.w - 30), static_cast<int>(r.y + r.h / 2));
    }
    // Matches a whole drawn text, not a part of one, so "x1" is not found inside "x10".
    bool Drawn(const std::string& text) const {
        for (const engine::TextDraw& t : engine::RenderPass::Get().list().texts)
            if (t.text == text) return true;
        return false;
    }

    testsupport::HeadlessGame app{"upgrade-look"};
    UpgradeStationWidget* widget = nullptr;
    Station* station = nullptr;
};

TEST_F(UpgradeStationLook, HiddenUntilOpened) {
    // Looks at the frame from SetUp: building the panel must not be enough to draw it.
    EXPECT_FALSE(Drawn("1/3"));
    widget->Init(Coins(10'000), station);
    Render();
    EXPECT_TRUE(Drawn("1/3"));
    EXPECT_TRUE(Drawn("x1"));
}

TEST_F(UpgradeStationLook, AffordablePriceOnAGreenButton) {
    widget->Init(Coins(10'000), station);
    Render();
    EXPECT_TRUE(Near(ButtonBackground(), widget->payBtnBG)) << std::hex << ButtonBackground();
    // The expected price is the widget's own text, so this checks that it reaches the screen, not
    // that the amount is right.
    EXPECT_TRUE(Drawn(widget->priceText->text));
    // The panel itself is a white card inside the screen.
    engine::Rect card = widget->GetComponent<engine::RectTransform>()->screenRect();
    // Only the left and right edges are checked, against the width given to Open.
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.x + card.w, 1080);
    EXPECT_TRUE(Near(app.platform->Pixel(static_cast<int>(card.x + 40), static_cast<int>(card.y + card.h / 2)),
                     engine::Color{1, 1, 1}));
}

TEST_F(UpgradeStationLook, PriceOutOfReachIsGrey) {
    widget->Init(Coins(0), station);  // no ad manager: no video to offer
    Render();
    EXPECT_TRUE(Grey(ButtonBackground())) << std::hex << ButtonBackground();
    EXPECT_TRUE(Drawn(widget->priceText->text));
}

TEST_F(UpgradeStationLook, FreeLookOnABlueButton) {
    widget->Init(Coins(0), station);
    // Without an ad manager Init leaves the price greyed, so the free state is put together by
    // hand: the flag, the normal material, a live button, and only then the call that dresses it.
    widget->isFreeUpgradable = true;
    for (engine::Image* i : widget->grayObjects) i->material = engine::Material::Default;
    widget->button->interactable = true;
    widget->SetFreeUpgradeState();
    Render();
    EXPECT_TRUE(Near(ButtonBackground(), widget->freeBtnBG)) << std::hex << ButtonBackground();
    // The price label may still hold its text here; what counts is that it is not drawn.
    EXPECT_FALSE(Drawn(widget->priceText->text));
}

TEST_F(UpgradeStationLook, LastStageShowsNoButton) {
    // The stage is set before Init so that the panel is filled for the last one.
    station->stage = 3;
    widget->Init(Coins(10'000), station);
    Render();
    EXPECT_TRUE(Drawn("3/3"));
    EXPECT_FALSE(Drawn(widget->priceText->text));
    engine::Rect r = ButtonRect();
    // Reads the place where the button would be, which must not show the pay colour.
    EXPECT_FALSE(Near(ButtonBackground(), widget->payBtnBG)) << "no button drawn at " << r.x << "," << r.y;
    // Writes a picture only when the variable is set; its value is passed on as the output path.
    if (const char* out = std::getenv("BOROUGHS_SHOT")) app.platform->SaveScreenshot(out);
}

// Where a drawn text's letters are: its measured line, placed in its box as aligned.
engine::Rect Ink(const engine::TextDraw& t, const std::string& language) {
    const engine::Vec2 size = engine::Text::Measurer().Measure(t.text, t.pixelSize, t.bold, language);
    // Half of the spare room goes on each side: a text 120 wide in a box at x 100 and 200 wide
    // starts at 140.
    return {t.box.x + (t.box.w - size.x) / 2, t.box.y + (t.box.h - size.y) / 2, size.x, size.y};
}
// Strict comparisons, so boxes that only touch do not overlap: 0 to 10 and 10 to 20 are clear of
// each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Shared edges still count as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

struct EffectCase {
    const char* language;
    bool point;  // else a Station
    int stage;
};

// The effect's caption over its value, as wide as each language needs: the caption's
// letters never run into the value, the icon, the close cross or out of the card.
TEST_F(UpgradeStationLook, TheEffectCaptionStaysClearOfItsValueInEveryLanguage) {
    // The fixture only has a Station, so the Point is made here and, like the widget, reused by
    // all the cases.
    auto* point = engine::GameObject::Create("Point")->AddComponent<Point>();
    const EffectCase cases[] = {
        {"English", false, 1}, {"English", true, 2},    {"German", false, 1},  {"German", true, 1},
        {"Russian", false, 2}, {"Russian", true, 1},    {"Vietnamese", false, 1}, {"Indonesian", true, 1},
        {"Thai", false, 1},    {"Japanese", true, 2},   {"Italian", false, 1},  {"French", true, 1},
    };
    for (const EffectCase& c : cases) {
        LocaleService::Instance().SetLanguage(c.language);
        // The cast gives both branches one type; Point* and Station* alone would not combine in a
        // conditional.
        Connector* connector = c.point ? static_cast<Connector*>(point) : station;
        connector->stage = c.stage;
        widget->Init(Coins(10'000), connector);
        Render();
        const std::string what = std::string(c.language) + (c.point ? " point" : " station");
        engine::GameObject* icon = c.point ? widget->coinImage : widget->trainImage;
        // A fatal check, as the caption is looked up under this icon next. It ends the whole test,
        // while the EXPECT lines below let the other languages run on.
        ASSERT_TRUE(icon->activeInHierarchy()) << what;
        const auto* caption = icon->FindDeep("EffectLabel")->GetComponent<engine::Text>();
        // Both point into the render pass's list, so they are used up before the next Render.
        // Should two draws carry the same text, the later one is taken.
        const engine::TextDraw* captionDraw = nullptr;
        const engine::TextDraw* valueDraw = nullptr;
        for (const engine::TextDraw& t : engine::RenderPass::Get().list().texts) {
            if (t.text == caption->text) captionDraw = &t;
            if (t.text == widget->trainsCount->text) valueDraw = &t;
        }
        ASSERT_TRUE(captionDraw && valueDraw) << what << ": caption or value not drawn";
        // Measures with the language recorded for the frame, not the one asked for, so the sizes
        // belong to what was drawn.
        const std::string language = engine::RenderPass::Get().list().language;
        const engine::Rect captionInk = Ink(*captionDraw, language), valueInk = Ink(*valueDraw, language);
        const engine::Rect card = widget->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect iconRect = icon->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect cross = widget->closeButton->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_FALSE(Overlap(captionInk, valueInk)) << what << ": \"" << caption->text << "\" over its value";
        EXPECT_FALSE(Overlap(captionInk, iconRect)) << what;
        EXPECT_FALSE(Overlap(valueInk, iconRect)) << what;
        EXPECT_FALSE(Overlap(captionInk, cross)) << what;
        EXPECT_TRUE(Inside(captionInk, card)) << what;
        // Without this floor a caption could pass all the overlap checks by shrinking to almost
        // nothing.
        EXPECT_GE(captionDraw->pixelSize, 12) << what << ": shrunk out of reading";
    }
}

}  // namespace
