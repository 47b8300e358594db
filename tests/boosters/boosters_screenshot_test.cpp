// What a player sees of the boosters panel: three cards along the bottom of the screen,
// drawn headless and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "game/boosters/booster.h"
#include "game/boosters/boosters_ui.h"
#include "game/core/active_object.h"
#include "game/core/game_controller.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/window_manager.h"
#include "../support/headless_game.h"

namespace {

// Compares red, green and blue one by one and ignores the top byte, so a pixel with alpha can be
// held against a plain 0xRRGGBB constant. The tolerance is inclusive: for kGold with 30, a red of
// 212 still matches 0xF2 (242), and 211 does not.
bool Near(uint32_t argb, uint32_t rgb, int tolerance) {
    auto c = [](uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
    return std::abs(c(argb, 16) - c(rgb, 16)) <= tolerance && std::abs(c(argb, 8) - c(rgb, 8)) <= tolerance &&
           std::abs(c(argb, 0) - c(rgb, 0)) <= tolerance;
}

class PanelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here makes gtest skip the test body, so the tests can rely on an open
        // screen and a loaded save.
        ASSERT_TRUE(app.Open(1080, 1920));
        ASSERT_TRUE(app.LoadSave(engine::GameObject::Create("DBHost")->AddComponent<game::ActiveObject>()));
        game::UserRecord* u = game::UserDBManager::user->Current();
        u->level = 3;
        // 1500 coins pay for one booster at 1000 and leave 500, which is short of the other two.
        // The tests use this to move from the affordable look to the grey one with a single press.
        u->coinsCount = game::Coins(1500);
        u->Save();
        engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        game::WindowManager::Init(engine::GameObject::Create("WindowManager")->AddComponent<game::WindowManager>());
        video = std::make_shared<game::InstantRewardedVideoService>();
        engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>()->SetService(video);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* place = engine::GameObject::Create("BoostersPlace", canvas);
        place->AddComponent<engine::RectTransform>()->Stretch();
        panel = game::BuildBoostersPanel(place);
        app.Step(3);
    }
    // Scans the rectangle with its right and bottom edges excluded and its corners cut down to
    // whole pixels, so cards that touch don't count each other's pixels.
    int Count(engine::Rect r, uint32_t rgb, int tolerance = 30) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (Near(app.platform->Pixel(x, y), rgb, tolerance)) ++n;
        return n;
    }
    engine::Rect CardRect(const char* name) const {
        return panel->gameObject()->FindDeep(name)->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Searches the render pass's text list for an exact match, so it tells about the frame drawn
    // last and not about pixels.
    bool Drawn(const std::string& text) const {
        for (const engine::TextDraw& t : engine::RenderPass::Get().list().texts)
            if (t.text == text) return true;
        return false;
    }

    testsupport::HeadlessGame app{"boosters-screen"};
    std::shared_ptr<game::InstantRewardedVideoService> video;
    game::BoostersUI* panel = nullptr;
};

constexpr uint32_t kGold = 0xF2B632, kVideo = 0xE5533D;
const char* const kCards[] = {"BoosterExperienceButton", "BoosterMoneyButton", "BoosterSpeedButton"};

}  // namespace

TEST_F(PanelScreenTest, ThreeCardsSitAlongTheBottomWithNamePriceAndEffect) {
    // The pixel reads in this file come after a Step with true as its second argument; the plain
    // Step calls just move the game on.
    app.Step(1, true);
    if (const char* out = std::getenv("BOROUGHS_SHOT")) app.platform->SaveScreenshot(out);
    // Starting at 0 also keeps the first card from beginning left of the screen. After that each
    // card's right edge is the least x of the next, so kCards has to list the cards from left to
    // right.
    float lastRight = 0;
    for (const char* name : kCards) {
        engine::Rect r = CardRect(name);
        EXPECT_GT(r.y, 1920 * 0.75f) << name;  // the bottom quarter, clear of the map's middle
        EXPECT_LE(r.y + r.h, 1920.f) << name;
        EXPECT_GE(r.x, lastRight) << name;     // side by side, not overlapping
        EXPECT_LE(r.x + r.w, 1080.f) << name;
        lastRight = r.x + r.w;
        EXPECT_GT(Count(r, kGold), 200) << name;  // the coin of the price
        EXPECT_EQ(Count(r, kVideo, 12), 0) << name;
    }
    // One match anywhere is enough, so the price and the percentage that the three cards share are
    // not proved here for every card.
    for (const char* text : {"Experience", "Income", "Speed", "1.0K", "100%"}) EXPECT_TRUE(Drawn(text)) << text;
}

TEST_F(PanelScreenTest, AnOfferedBoosterShowsTheVideoBadgeInPlaceOfItsPrice) {
    game::Booster* exp = panel->boosters[0];
    exp->Press();  // 500 left: every booster is now out of reach
    // 660 frames are eleven seconds at 60 frames a second, enough for the first offer to come up.
    app.Step(60 * 11);
    game::Booster* offered = nullptr;
    // Fatal on purpose: with no offered booster the loop below would never take its first branch,
    // and the badge would go unchecked.
    ASSERT_TRUE(panel->IsThereBoosterForReward(offered));
    app.Step(1, true);
    if (const char* out = std::getenv("BOROUGHS_SHOT_AD")) app.platform->SaveScreenshot(out);
    for (game::Booster* b : panel->boosters) {
        engine::Rect r = CardRect(b->gameObject()->name.c_str());
        if (b == offered) {
            EXPECT_GT(Count(r, kVideo, 12), 2000);
            EXPECT_EQ(Count(r, kGold, 12), 0);
        } else {
            EXPECT_EQ(Count(r, kVideo, 12), 0);
            // The tolerance of 40 is wider than elsewhere, so gold that has merely faded a little
            // still counts as a failure.
            EXPECT_EQ(Count(r, kGold, 40), 0) << "an unaffordable price is drawn grey";
        }
    }
}

// The cards are solid in every look: whatever the map shows under them (here the
// camera's backdrop, swapped between two loud colours) never shows through a card.
TEST_F(PanelScreenTest, NothingUnderTheCardsShowsThroughThem) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // Visits cards and pixels in a fixed order, so the same index in two results means the same
    // screen position as long as the cards have not moved.
    auto cardPixels = [&](engine::Color backdrop) {
        camera->backgroundColor = backdrop;
        app.Step(1, true);
        std::vector<uint32_t> out;
        for (const char* name : kCards) {
            // Inside the rounded corners.
            const engine::Rect r = CardRect(name);
            for (int y = static_cast<int>(r.y + 40); y < static_cast<int>(r.y + r.h - 40); ++y)
                for (int x = static_cast<int>(r.x + 40); x < static_cast<int>(r.x + r.w - 40); ++x)
                    out.push_back(app.platform->Pixel(x, y));
        }
        return out;
    };
    // Magenta and green differ by 255 in every channel, so a card that let even two percent
    // through would shift by about 5, beyond the tolerance of 2. Differing pixels are summed up to
    // give one failure per look instead of thousands.
    auto expectSolid = [&](const char* look) {
        const std::vector<uint32_t> magenta = cardPixels({1, 0, 1, 1});
        const std::vector<uint32_t> green = cardPixels({0, 1, 0, 1});
        ASSERT_EQ(magenta.size(), green.size());
        size_t differing = 0;
        for (size_t i = 0; i < magenta.size(); ++i) differing += !Near(magenta[i], green[i], 2);
        EXPECT_EQ(differing, 0u) << look;
    };
    expectSolid("affordable");
    panel->boosters[0]->Press();  // 500 left: every booster is now out of reach
    expectSolid("out of reach");
    app.Step(60 * 11);
    game::Booster* offered = nullptr;
    ASSERT_TRUE(panel->IsThereBoosterForReward(offered));
    expectSolid("one offered for a video");
}
