// The purse, keys and level display: what it shows for a save, and how it follows the
// controller's events.
#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/coin_converter.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/localization/locale_service.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/anim/add_key_animation.h"
#include "game/ui/localized_text.h"
#include "game/ui/player_data_widget.h"
#include "../support/game_world.h"

namespace {

using game::Coins;
using game::PlayerDataWidget;

// Level L completes at 100 × L experience; the highest level is 10.
game::GameSettings TestSettings() {
    // The index into the table is the level, so it is emptied first and filled from entry 0: entry
    // 1 is 100, entry 10 is 1000. An entry left over at the front would shift every level.
    game::GameSettings s;
    s.expirienceEconomics.experienceForLevels.clear();
    for (int i = 0; i <= 10; ++i) s.expirienceEconomics.experienceForLevels.push_back(100.f * i);
    s.expirienceEconomics.maxLevel = 10;
    s.startCoins = 50;
    return s;
}

class PlayerDataTest : public ::testing::Test {
protected:
    // The settings and the language go in before the save is loaded and any widget exists, so that
    // the new player begins with the 50 coins of TestSettings and captions come out in English.
    void SetUp() override {
        game::GameSettings::Override(TestSettings());
        engine::Application::SetSystemLanguageOverride("English");
        ASSERT_TRUE(world.LoadSave());
        engine::GameObject* go = engine::GameObject::Create("GameController");
        auto* counter = go->AddComponent<game::ExperienceCounter>();
        gc = go->AddComponent<game::GameController>();
        gc->ExpirienceCounter = counter;
    }
    // Undoes the static state that would otherwise leak into other tests. The world is a member of
    // the fixture, so it is still alive here and goes only after this.
    void TearDown() override {
        game::LocaleService::DestroyInstance();
        engine::Application::SetSystemLanguageOverride("");
        game::GameSettings::Reset();
    }

    // The display with every field; started by the next frame.
    PlayerDataWidget* MakeWidget(bool localizedCaption = false) {
        // The fields are filled in before the frame is stepped, because the widget reads the save
        // and writes its texts when it starts. A test therefore has to set up the player's level,
        // experience or keys before calling this.
        engine::GameObject* o = engine::GameObject::Create("PlayerDataWidget");
        auto* w = o->AddComponent<PlayerDataWidget>();
        auto text = [o](const char* name) {
            return engine::GameObject::Create(name, o)->AddComponent<engine::Text>();
        };
        w->levelText = text("LevelText");
        w->playerLevelText = text("PlayerLevelText");
        // The caption component shares the object of playerLevelText, which is where the widget's
        // level has to reach it.
        if (localizedCaption) w->playerLevelText->gameObject()->AddComponent<game::LocalizedText>("level_badge");
        w->coinCountText = text("CoinCountText");
        w->keyCountText = text("KeyCountText");
        w->expProgressImage = engine::GameObject::Create("ExpProgress", o)->AddComponent<engine::Image>();
        w->maxLevelLabel = engine::GameObject::Create("LevelMax", o);
        // Starts hidden, so a label seen at the highest level was switched on by the widget.
        w->maxLevelLabel->SetActive(false);
        world.Step();
        return w;
    }
    // The live record of the save: what a test writes here is what the next widget shows.
    game::UserRecord* player() { return game::UserDBManager::user->Current(); }

    testsupport::GameWorld world{"ui-player-data"};
    game::GameController* gc = nullptr;
};

// The fill is the part of the current level already done: (exp - capacity(L-1)) / (capacity(L) -
// capacity(L-1)). For level 9 with 850 that is (850 - 800) / (900 - 800) = 0.5. Level 0 is shown
// as 1, and the top level swaps the bar for the label.
TEST_F(PlayerDataTest, ShowsTheSavedLevelAtLeastOneAndHidesTheBarAtTheTop) {
    struct Case {
        int level;
        double exp;
        const char* shown;
        bool bar;
        float fill;
    } cases[] = {
        {0, 0, "1", true, 0.f},      // a new player is shown level 1
        {1, 50, "1", true, 0.5f},
        {3, 250, "3", true, 0.5f},   // between capacity(2) = 200 and capacity(3) = 300
        {9, 850, "9", true, 0.5f},
        {10, 1000, "10", false, 0},  // the highest level: no bar, the label instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        player()->level = c.level;
        player()->expCount = c.exp;
        PlayerDataWidget* w = MakeWidget();
        EXPECT_EQ(w->levelText->text, c.shown);
        EXPECT_EQ(w->playerLevelText->text, c.shown);
        EXPECT_EQ(w->expProgressImage->gameObject()->activeSelf(), c.bar);
        EXPECT_EQ(w->maxLevelLabel->activeSelf(), !c.bar);
        // With the bar hidden the fill means nothing, so the 0 in the last row is not compared.
        if (c.bar) {
            EXPECT_FLOAT_EQ(w->expProgressImage->fillAmount, c.fill);
        }
        // Destruction is finished by the frame, so the old display is gone before the next row
        // changes the player and builds another.
        engine::GameObject::Destroy(w->gameObject());
        world.Step();
    }
}

// The sums are 50 + 1999 = 2049, then 2049 - 2000 = 49. The widget is never told directly; it
// follows the controller's coin event both ways.
TEST_F(PlayerDataTest, ThePurseIsShownThroughTheCoinTextAndFollowsEveryChange) {
    PlayerDataWidget* w = MakeWidget();
    EXPECT_EQ(w->coinCountText->text, "50");
    gc->AddCoins(Coins(1999), {});
    // The expected text comes from the converter, so the test doesn't depend on how large amounts
    // are abbreviated.
    EXPECT_EQ(w->coinCountText->text, game::CoinConverter::Convert(Coins(2049)));
    EXPECT_NE(w->coinCountText->text, "2049") << "the short coin text, not the plain number";
    ASSERT_TRUE(gc->TryRemoveCoins(Coins(2000)));
    EXPECT_EQ(w->coinCountText->text, "49");
}

// The save and the display part for a while: after the second AddKey the save holds 5 and the text
// still says 3. The landing event carries the total to show, not the number gained. Removing 4 of
// the 5 keys then shows 1 without any animation.
TEST_F(PlayerDataTest, SpentKeysShowAtOnceGainedKeysWaitForTheFlyingKey) {
    game::UserDBManager::user->AddKey(3);
    PlayerDataWidget* w = MakeWidget();
    EXPECT_EQ(w->keyCountText->text, "3");
    game::UserDBManager::user->AddKey(2);
    EXPECT_EQ(w->keyCountText->text, "3");
    game::AddKeyAnimation::onKeyAdd().Raise(5);  // the key has landed
    EXPECT_EQ(w->keyCountText->text, "5");
    ASSERT_TRUE(game::UserDBManager::user->RemoveKey(4));
    EXPECT_EQ(w->keyCountText->text, "1");
    // The direct call shows the number it is given, although the save now holds 1.
    w->UpdateKeysCountText(5);
    EXPECT_EQ(w->keyCountText->text, "5");
}

// Level 1 runs from 0 to 100, so 25 fills a quarter. The next 100 brings the total to 125, which
// passes 100 and moves the player to level 2, whose bar starts again from 100. Experience is a
// running total and isn't reset by a level-up.
TEST_F(PlayerDataTest, ExperienceMovesTheBarAndALevelUpTheNumbers) {
    player()->level = 1;
    PlayerDataWidget* w = MakeWidget();
    gc->AddExp(25);
    EXPECT_FLOAT_EQ(w->expProgressImage->fillAmount, 0.25f);
    gc->AddExp(100);  // 125 completes level 1
    EXPECT_EQ(static_cast<int>(player()->level), 2);
    EXPECT_EQ(w->levelText->text, "2");
    EXPECT_FLOAT_EQ(w->expProgressImage->fillAmount, 0.25f);  // (125 - 100) / (200 - 100)
}

// Only playerLevelText has the localized component, so it gets the level inside the English
// "level_badge" text, while levelText keeps the bare number.
TEST_F(PlayerDataTest, ALocalizedCaptionTakesTheLevelAsItsValue) {
    player()->level = 4;
    PlayerDataWidget* w = MakeWidget(true);
    EXPECT_EQ(w->playerLevelText->text, "Lv 4");
    EXPECT_EQ(w->levelText->text, "4");
}

// The events are static and outlive the widget, so it has to remove itself from each of them when
// it is destroyed. After the frame, w is a dangling pointer and serves only as the key to look up,
// never to be followed.
TEST_F(PlayerDataTest, NoEventReachesADestroyedDisplay) {
    PlayerDataWidget* w = MakeWidget();
    engine::GameObject::Destroy(w->gameObject());
    world.Step();
    EXPECT_FALSE(game::GameController::onCoinsChange().Contains(w));
    EXPECT_FALSE(game::GameController::onProgressChange().Contains(w));
    EXPECT_FALSE(game::UserTable::onRemoveKey.Contains(w));
    EXPECT_FALSE(game::AddKeyAnimation::onKeyAdd().Contains(w));
    gc->AddCoins(Coins(5), {});  // must not touch the freed texts (the sanitizer build tells)
}

}  // namespace
