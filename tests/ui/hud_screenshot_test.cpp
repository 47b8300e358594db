// What a player sees: the game scene's top bar and the loader, rendered headless by the
// engine's render pass and read back pixel by pixel, in several languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/render_pass.h"
#include "game/core/game_settings.h"
#include "game/localization/locale_service.h"
#include "game/network/connector.h"
#include "game/persistence/user_db_manager.h"
#include "../support/headless_game.h"

namespace {

// Signed channels, so that the differences taken in Near can go below zero instead of wrapping
// round.
struct Rgb {
    int r, g, b;
};
// Drops the alpha byte, so a pixel read with alpha compares with a plain 0xRRGGBB constant;
// 0x24364A gives 36, 54, 74.
Rgb Split(uint32_t argb) { return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                                   static_cast<int>(argb & 0xFF)}; }
// Each channel is compared by itself and the limit is included. With the default of 6, pure white
// still counts as 0xFCFDFE, since the channels differ by 3, 2 and 1.
bool Near(uint32_t argb, uint32_t rgb, int tolerance = 6) {
    Rgb a = Split(argb), b = Split(rgb);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The game booted as the executable does, on a headless 1080×1920 screen.
class GameScreenTest : public ::testing::Test {
protected:
    // The game is held in an optional so that a test can throw it away and start another one
    // within its own body, as the language test does.
    void SetUp() override { app.emplace("ui-screen"); }
    void TearDown() override { app.reset(); }

    void Boot(const std::string& language = "") { ASSERT_TRUE(app->Boot(1080, 1920, language)); }
    // Steps until the game scene is up, then lets it settle and draws one frame.
    void BootToGame(const std::string& language = "") {
        Boot(language);
        ASSERT_TRUE(app->ReachGameScene());
        app->Step(10);
        // Only a step with the second argument set draws, and the pixels and the text list are
        // read after such a frame.
        app->Step(1, true);
    }
    uint32_t Pixel(int x, int y) const { return app->platform->Pixel(x, y); }
    // Pixels inside a screen rectangle close to a colour.
    int Count(engine::Rect r, uint32_t rgb, int tolerance = 40) const {
        // The default tolerance of 40 is far wider than that of Near, so part of the blended edge
        // of a glyph counts as well. The limits asked for are therefore rough amounts of ink, not
        // exact areas.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (Near(Pixel(x, y), rgb, tolerance)) ++n;
        return n;
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; the
    // path is logged and the null is still returned.
    engine::GameObject* Find(const std::string& path) const {
        engine::GameObject* o = app->engine->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    engine::Rect ScreenRect(const std::string& path) const {
        return Find(path)->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Compares with the whole string of a single draw entry, so "1" is not found inside "Lv 1",
    // and a message wrapped over several lines has to be looked for line by line.
    bool Drawn(const std::string& text) const {
        for (const engine::TextDraw& t : engine::RenderPass::Get().list().texts)
            if (t.text == text) return true;
        return false;
    }

    std::optional<testsupport::HeadlessGame> app;
};

const std::string kData = "GameCanvas/SafeArea/GameWindow/PlayerDataWidget/";
constexpr uint32_t kInk = 0x24364A, kPanel = 0xFCFDFE, kGold = 0xF2B632, kGreen = 0x2E9E5B;

TEST_F(GameScreenTest, TheTopBarShowsLevelKeysAndPurseInWhitePanels) {
    BootToGame();
    // The panels: white, at the top, clear of each other.
    engine::Rect level = ScreenRect(kData + "LevelPanel");
    engine::Rect keys = ScreenRect(kData + "KeysPanel");
    engine::Rect purse = ScreenRect(kData + "PursePanel");
    EXPECT_LT(level.y, 100);
    // The panels are expected from left to right as level, keys, purse; edges may touch but not
    // overlap.
    EXPECT_LE(level.x + level.w, keys.x);
    EXPECT_LE(keys.x + keys.w, purse.x);
    EXPECT_LE(purse.x + purse.w, 1080);
    EXPECT_TRUE(Near(Pixel(static_cast<int>(purse.x + purse.w - 12), static_cast<int>(purse.y + purse.h / 2)), kPanel))
        << std::hex << Pixel(static_cast<int>(purse.x + purse.w - 12), static_cast<int>(purse.y + purse.h / 2));
    // Samples 12 px in from the left edge and 42 px below the top, where the bare panel has to
    // show.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(keys.x + 12), static_cast<int>(keys.y + 12 + 30)), kPanel));

    // The icons in their colours.
    engine::Rect coin = ScreenRect(kData + "PursePanel/CoinImage");
    EXPECT_TRUE(Near(Pixel(static_cast<int>(coin.x + coin.w / 2), static_cast<int>(coin.y + coin.h / 2)), kGold));
    engine::Rect badge = ScreenRect(kData + "LevelPanel/LevelBadge");
    // Taken 20 px from the left edge rather than in the middle, because the white level number is
    // drawn over the badge.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(badge.x + 20), static_cast<int>(badge.y + badge.h / 2)), kGreen));

    // The numbers: drawn, dark on white, big.
    EXPECT_TRUE(Drawn(std::to_string(game::GameSettings::Instance().startCoins)));
    EXPECT_TRUE(Drawn("Lv 1"));
    for (const char* text : {"PursePanel/CoinCountText", "KeysPanel/KeyCountText"}) {
        SCOPED_TRACE(text);
        engine::Rect box = ScreenRect(kData + text);
        EXPECT_GT(Count(box, kInk), 300) << "the number has ink";
        // Checks the size the number really gets in its box, so a box too small for big digits
        // fails here even though the text was drawn.
        EXPECT_GE(Find(kData + text)->GetComponent<engine::Text>()->ResolveFontSize({box.w, box.h}, 1, "English"), 60);
    }
    EXPECT_GT(Count(ScreenRect(kData + "LevelPanel/LevelBadge/LevelText"), 0xFCFDFE), 100) << "white level number";
    // The level bar's track, empty for a new player.
    engine::Rect bar = ScreenRect(kData + "LevelPanel/ExpBar");
    // Sampled at half width: the track colour here means that the fill ends before the middle.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(bar.x + bar.w / 2), static_cast<int>(bar.y + bar.h / 2)), 0xDDE5EC));
}

TEST_F(GameScreenTest, AnEarnedKeyFliesToTheKeyIconAndCountsWhenItLands) {
    BootToGame();
    auto* count = Find(kData + "KeysPanel/KeyCountText")->GetComponent<engine::Text>();
    engine::GameObject* flying = Find("GameCanvas/SafeArea/GameWindow/AddKeyAnimation/MovableKey");
    // AddKey changes the balance and the event starts the flight. The counter is expected to lag
    // behind the balance until the key lands, hence "0" after 30 frames and "1" after 90.
    game::UserDBManager::user->AddKey(1);
    game::Connector::onKeyAdd().Raise(nullptr);
    app->Step(30);
    EXPECT_TRUE(flying->activeSelf()) << "in the air";
    EXPECT_EQ(count->text, "0");
    app->Step(60);
    EXPECT_FALSE(flying->activeSelf()) << "landed";
    EXPECT_EQ(count->text, "1");
    // The steps so far drew nothing, so a drawn frame is needed before the text list can be
    // checked.
    app->Step(1, true);
    EXPECT_TRUE(Drawn("1"));
}

TEST_F(GameScreenTest, TheLevelCaptionFitsItsPanelInEveryLanguage) {
    for (const std::string& language : game::LocaleService::LanguageNames()) {
        SCOPED_TRACE(language);
        // Each language needs a game booted from scratch. The framework has already run SetUp
        // once, so the first round discards an unused game.
        TearDown();
        SetUp();
        BootToGame(language);
        // A failed ASSERT inside BootToGame only leaves that helper; without this check the loop
        // would go on to look for widgets that never came up.
        if (HasFatalFailure()) return;
        auto* caption = Find(kData + "LevelPanel/PlayerLevelText")->GetComponent<engine::Text>();
        EXPECT_EQ(caption->text.find("[Error"), std::string::npos);
        // The level has to appear as a digit in each language, which shows that the value was
        // filled into the translation.
        EXPECT_NE(caption->text.find('1'), std::string::npos) << caption->text;
        engine::Rect box = ScreenRect(kData + "LevelPanel/PlayerLevelText");
        float size = caption->ResolveFontSize({box.w, box.h}, 1, language);
        // Measured at the resolved size with the same language; the extra pixel allows for
        // rounding.
        EXPECT_LE(app->platform->Text().Measure(caption->text, size, true, language).x, box.w + 1);
        EXPECT_GT(Count(box, kInk), 80) << "the caption has ink";
    }
}

// The loader's screen while the save loads, and when it cannot be read.
TEST_F(GameScreenTest, TheLoaderBarFollowsTheLoadingOfTheSave) {
    Boot();
    // Stops in the middle of loading, at 0.4 or more, and gives up after 30 frames so that a stuck
    // load fails the checks below instead of hanging.
    for (int i = 0; i < 30 && game::UserDBManager::loadingProgress < 0.4f; ++i) app->Step();
    ASSERT_EQ(app->engine->activeSceneIndex(), scenes::kLoaderScene);
    app->Step(1, true);
    auto* fill = Find("LoaderScreen/Progress/Bar/Fill")->GetComponent<engine::Image>();
    // The fill must be strictly partial, or there would be no edge between gold and track to
    // measure.
    ASSERT_GT(fill->fillAmount, 0.3f);
    ASSERT_LT(fill->fillAmount, 1.f);
    engine::Rect bar = ScreenRect("LoaderScreen/Progress/Bar");
    int y = static_cast<int>(bar.y + bar.h / 2);
    // Stays at -1 when no gold is found, which then fails the comparison with the expected edge.
    int rightmostGold = -1;
    for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.w); ++x)
        if (Near(Pixel(x, y), kGold, 20)) rightmostGold = x;
    // For example, a bar 800 px wide starting at x = 140 and filled to 0.5 must have its last gold
    // pixel within 3 px of 540.
    EXPECT_NEAR(rightmostGold, bar.x + bar.w * fill->fillAmount, 3);
    EXPECT_TRUE(Near(Pixel(static_cast<int>(bar.x + bar.w - 10), y), 0x3D5269)) << "the rest of the track";
    EXPECT_TRUE(Drawn("Loading…"));
    EXPECT_TRUE(Drawn("Metro Boroughs"));
}

TEST_F(GameScreenTest, AnUnreadableSaveShowsTheMessageWithThePathOnItsOwnLine) {
    {
        // Must be written before Boot reads the save. The stream is a temporary, so it is closed
        // and its text flushed at the end of this statement.
        std::ofstream(app->dir() + "/user.db") << "this is not a database, just some text\n";
    }
    Boot();
    // Steps a fixed number of frames rather than waiting for the game scene, which is not reached
    // with this save.
    app->Step(10);
    ASSERT_TRUE(game::UserDBManager::LoadFailed());
    app->Step(1, true);
    EXPECT_EQ(app->engine->activeSceneIndex(), scenes::kLoaderScene);
    EXPECT_FALSE(Find("LoaderScreen/Progress")->activeSelf());
    engine::GameObject* error = Find("LoaderScreen/SaveError");
    ASSERT_TRUE(error->activeSelf());

    // Several lines of message, each within the screen, then the path alone.
    const auto& texts = engine::RenderPass::Get().list().texts;
    int messageLines = 0;
    bool pathAlone = false;
    for (const engine::TextDraw& t : texts) {
        // Equality, not a search: the path counts only when it is a draw entry of its own, with no
        // words of the message on the same line.
        if (t.text == game::UserDBManager::DatabasePath()) pathAlone = true;
        else if (t.text.find("could") != std::string::npos || t.text.find("untouched") != std::string::npos) ++messageLines;
        // Applies to each text on the screen, so a long path that runs past the 1080 px width
        // fails too.
        EXPECT_LE(app->platform->Text().Measure(t.text, t.pixelSize, t.bold, "English").x, 1080) << t.text;
    }
    EXPECT_GE(messageLines, 2);
    EXPECT_TRUE(pathAlone);
    EXPECT_GT(Count(ScreenRect("LoaderScreen/SaveError"), 0xFFB4A8), 500) << "the message has ink";
}

}  // namespace
