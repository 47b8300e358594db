// Boosters: prices and factors per purchase, refusal when short, what is saved and
// restored, the panel's visibility by level, and the video offers.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/core/coin_converter.h"
#include "game/localization/locale_service.h"
#include "booster_world.h"

using namespace game;
using namespace boostertest;

namespace {

// Distinct steps per kind, so a booster that takes another kind's step shows.
GameSettings TestSettings() {
    // Effects are percentages, so 100 stands for a factor of 1.0, and one speed step of 10 turns
    // the train speed of 2 into 2.2. Prices run 1000, 2000, 4000, 8000. A rest of 10 seconds and a
    // show time of 15 set the rhythm that the offer tests count in frames.
    GameSettings s;
    s.BoosterParametres.boosterEffectIncreaseValue = 1;
    s.BoosterParametres.expBoosterEffectIncreaseValue = 5;
    s.BoosterParametres.moneyBoosterEffectIncreaseValue = 7.5f;
    s.BoosterParametres.speedBoosterEffectIncreaseValue = 10;
    s.boosterStartCost = 1000;
    s.boosterStartEffect = 100;
    s.boosterCostMultiplyier = 2;
    s.rewardBoosterRestTime = 10;
    s.rewardBoosterShowTime = 15;
    s.minimalPlayerLevelForBoosters = 3;
    s.trainSpeed = 2;
    return s;
}

class BoostersTest : public ::testing::Test {
protected:
    // Runs before a test builds its BoosterWorld, which matters twice: the boosters are built
    // under these settings, and the train speed raised at start-up already finds its listener.
    void SetUp() override {
        GameSettings::Override(TestSettings());
        // The expected texts, such as "1.0K" and "Experience", depend on the separator and the
        // language, so both are fixed instead of taken from the machine.
        engine::Application::SetDecimalSeparatorOverride('.');
        engine::Application::SetSystemLanguageOverride("English");
        // Both events are static and outlive the fixture. The listeners are keyed by this, and
        // TearDown removes them with the same key; otherwise a later test would call a lambda that
        // points to a destroyed fixture.
        SpeedBooster::onTrainSpeedChange().Add(this, [this](float s) { speeds.push_back(s); });
        Booster::onBoosterBought().Add(this, [this](const std::string& kind, int used) {
            bought.push_back(kind + ":" + std::to_string(used));
        });
    }
    // Settings, separator, language and locale service are shared by the whole process, so they
    // are put back for the tests that run next.
    void TearDown() override {
        SpeedBooster::onTrainSpeedChange().Remove(this);
        Booster::onBoosterBought().Remove(this);
        engine::Application::SetDecimalSeparatorOverride(0);
        LocaleService::DestroyInstance();
        engine::Application::SetSystemLanguageOverride("");
        GameSettings::Reset();
    }
    // Speeds in the order they were raised. Tests clear the list to tell start-up from what
    // follows.
    std::vector<float> speeds;
    // One entry per paid purchase, as kind and purchase count, for example a type name followed by
    // ":4". Free levels from a video leave no entry.
    std::vector<std::string> bought;
};

struct PurchaseCase {
    const char* button;
    float step;  // percentage points per level
    // A pointer to the record's field, so one test body can read the counter of whichever kind it
    // is run for.
    Coins UserRecord::*counter;
};

// gtest finds this by its name and signature and prints the button instead of the raw bytes of the
// struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.button; }

class PurchaseTest : public BoostersTest, public ::testing::WithParamInterface<PurchaseCase> {};

}  // namespace

TEST_P(PurchaseTest, EachPurchasePaysThePriceDoublesItAndAddsTheKindsStep) {
    const PurchaseCase& c = GetParam();
    BoosterWorld w({.coins = 15000});
    ASSERT_TRUE(w.ok);
    Booster* b = w.booster(c.button);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Cost(), Coins(1000));
    EXPECT_FLOAT_EQ(b->Effect(), 1.0f);
    EXPECT_EQ(b->tmpCost->text, "1.0K");
    EXPECT_EQ(b->tmpEffect->text, "100%");

    // 1000 + 2000 + 4000 + 8000 = 15000: the fourth purchase takes the last coin.
    long purse = 15000;
    for (int n = 1; n <= 4; ++n) {
        // The shift doubles the start price for each purchase before this one: n = 3 gives 1000 <<
        // 2 = 4000.
        long price = 1000L << (n - 1);
        // Checked before the press because a disabled button ignores a tap, and the sums after it
        // would then fail with no clear cause.
        ASSERT_EQ(b->State(), BoosterState::Active) << "purchase " << n;
        w.Press(c.button);
        purse -= price;
        EXPECT_EQ(w.gc->GetCoins(), Coins(purse)) << "purchase " << n;
        EXPECT_EQ(b->Cost(), Coins(price * 2)) << "purchase " << n;
        // For the money booster the second purchase gives 100 + 7.5 * 2 = 115 percent, and the
        // factor is that divided by 100, 1.15. The step is added to the percentage and not
        // compounded.
        EXPECT_FLOAT_EQ(b->EffectPercent(), 100 + c.step * n) << "purchase " << n;
        EXPECT_FLOAT_EQ(b->Effect(), (100 + c.step * n) / 100) << "purchase " << n;
        EXPECT_EQ(w.player()->*c.counter, Coins(n));
        EXPECT_EQ(b->boosterData.boosterUsedValue, n);
        // The record is read back after every purchase, so saving may not wait for a later moment.
        // It holds the price of the next level, not the one just paid.
        auto saved = UserDBManager::userBoosters->LoadBooster(b->saveIndex);
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, (BoosterInfo{100 + c.step * n, Coins(price * 2)}));
        EXPECT_EQ(b->tmpEffect->text, Booster::EffectText(100 + c.step * n));
        EXPECT_EQ(b->tmpCost->text, CoinConverter::Convert(Coins(price * 2)));
    }
    EXPECT_EQ(w.gc->GetCoins(), Coins(0));
    // The next price is 16000 and the purse is empty, so the card has to turn itself off without a
    // step of the world.
    EXPECT_EQ(b->State(), BoosterState::Deactive);
    EXPECT_FALSE(b->button->interactable);
    ASSERT_EQ(bought.size(), 4u);
    // The count in the event already includes the purchase that raised it.
    EXPECT_EQ(bought.back(), std::string(BoosterTypeName(b->boosterData.boosterType)) + ":4");

    // Only this kind was bought.
    int others = 0;
    // Goes through the three counters and skips the one under test; a kind that wrote to another
    // kind's field would make the sum nonzero.
    for (auto field : {&UserRecord::expBoosterUsedValue, &UserRecord::moneyBoosterUsedValue,
                       &UserRecord::speedBoosterUsedValue})
        if (field != c.counter) others += !(w.player()->*field).IsZero();
    EXPECT_EQ(others, 0);
}

// The steps repeat the values in TestSettings; change both together.
INSTANTIATE_TEST_SUITE_P(Kinds, PurchaseTest,
                         ::testing::Values(PurchaseCase{kExp, 5, &UserRecord::expBoosterUsedValue},
                                           PurchaseCase{kMoney, 7.5f, &UserRecord::moneyBoosterUsedValue},
                                           PurchaseCase{kSpeed, 10, &UserRecord::speedBoosterUsedValue}));

TEST_F(BoostersTest, DefaultStepsGiveTheFactorsAndPricesOfTheFirstLevels) {
    // Replaces the fixture's settings with the built-in defaults, and does so before the world is
    // built so that the boosters start from them.
    GameSettings::Override(GameSettings{});
    BoosterWorld w({.coins = 15000});
    ASSERT_TRUE(w.ok);
    Booster* b = w.panel->GetBooster<MoneyBooster>();
    ASSERT_TRUE(b);
    // (price paid, factor after it)
    const std::vector<std::pair<long, float>> table = {{1000, 1.05f}, {2000, 1.10f}, {4000, 1.15f}, {8000, 1.20f}};
    for (auto [price, factor] : table) {
        // The price is measured as the drop in coins, so it is the amount really taken and not the
        // figure on the card.
        Coins before = w.gc->GetCoins();
        w.Press(kMoney);
        EXPECT_EQ(before - w.gc->GetCoins(), Coins(price));
        EXPECT_NEAR(b->Effect(), factor, 1e-6);
    }
    EXPECT_EQ(b->tmpEffect->text, "120%");
}

TEST_F(BoostersTest, PanelFindsEachKindByItsExactClassAndNamesIt) {
    BoosterWorld w;
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.panel->GetBooster<ExpBooster>(), w.booster(kExp));
    EXPECT_EQ(w.panel->GetBooster<MoneyBooster>(), w.booster(kMoney));
    EXPECT_EQ(w.panel->GetBooster<SpeedBooster>(), w.booster(kSpeed));
    // A request for the base class finds nothing although all three derive from it: the lookup
    // compares the exact class and does not accept a base.
    EXPECT_EQ(w.panel->GetBooster<Booster>(), nullptr);
    EXPECT_EQ(BoostersUI::Instance(), w.panel);
    std::vector<int> indices;
    for (Booster* b : w.panel->boosters) indices.push_back(b->saveIndex);
    // saveIndex is the key a booster's record is saved and loaded under. Changing these numbers or
    // their order would hand existing saves to the wrong kind.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.booster(kExp)->tmpName->text, "Experience");
    EXPECT_EQ(w.booster(kMoney)->tmpName->text, "Income");
    EXPECT_EQ(w.booster(kSpeed)->tmpName->text, "Speed");
}

TEST_F(BoostersTest, APurchaseIsRefusedWhenShortAndAllowedWithExactlyThePrice) {
    BoosterWorld w({.coins = 999});
    ASSERT_TRUE(w.ok);
    Booster* b = w.booster(kExp);
    EXPECT_EQ(b->State(), BoosterState::Deactive);
    EXPECT_FALSE(b->button->interactable);
    EXPECT_EQ(b->background->material, engine::Material::Grey);
    w.Press(kExp);
    b->Press();  // even a press that gets past the button
    EXPECT_EQ(w.gc->GetCoins(), Coins(999));
    EXPECT_FLOAT_EQ(b->Effect(), 1.0f);
    EXPECT_TRUE(w.player()->expBoosterUsedValue.IsZero());
    // A refused press must leave no record at all, not one with the start values.
    EXPECT_FALSE(UserDBManager::userBoosters->LoadBooster(b->saveIndex));
    EXPECT_TRUE(bought.empty());

    // One coin more makes every booster affordable at once.
    w.gc->AddCoins(Coins(1), {});
    // There is no step between AddCoins and this check: the boosters follow a change of coins at
    // once.
    EXPECT_EQ(w.CountInState(BoosterState::Active), 3);
    EXPECT_EQ(b->background->material, engine::Material::Default);
    w.Press(kExp);
    EXPECT_EQ(w.gc->GetCoins(), Coins(0));
    // The bought booster now costs 2000, and with no coins left the other two at 1000 are out of
    // reach as well.
    EXPECT_FLOAT_EQ(b->EffectPercent(), 105);
    // The purse is empty again: the others follow it.
    EXPECT_EQ(w.CountInState(BoosterState::Deactive), 3);
}

TEST_F(BoostersTest, LevelsPricesAndCountersSurviveARestart) {
    std::string dir;
    {
        BoosterWorld w({.coins = 5000});
        ASSERT_TRUE(w.ok);
        // The folder has to outlive this world, because the two worlds below open it again.
        w.world.KeepDir();
        dir = w.world.dir();
        w.Press(kSpeed);  // 1000
        w.Press(kSpeed);  // 2000
        w.Press(kExp);    // 1000
        // Speed takes 1000 and 2000, experience 1000: 4000 of the 5000 coins.
        EXPECT_EQ(w.gc->GetCoins(), Coins(1000));
        ASSERT_FALSE(speeds.empty());
        EXPECT_FLOAT_EQ(speeds.back(), 2 * 1.2f);
    }
    // Forgets the speeds of the first run, so the check at the end can be met just by what the
    // restart raises.
    speeds.clear();
    {
        // Reads the save with no panel, and before BoosterWorld opens it, since that constructor
        // writes its own coins and level over the stored ones.
        testsupport::GameWorld restarted("boosters-again", dir);
        ASSERT_TRUE(restarted.LoadSave());
        game::UserRecord* u = UserDBManager::user->Current();
        EXPECT_EQ(u->speedBoosterUsedValue, Coins(2));
        EXPECT_EQ(u->expBoosterUsedValue, Coins(1));
        EXPECT_TRUE(u->moneyBoosterUsedValue.IsZero());
        EXPECT_EQ(u->coinsCount, Coins(1000));
    }
    // The panel built anew on the same folder takes the saved levels.
    BoosterWorld w({.coins = 1000}, dir);
    ASSERT_TRUE(w.ok);
    Booster* speed = w.booster(kSpeed);
    Booster* exp = w.booster(kExp);
    Booster* money = w.booster(kMoney);
    // Two speed steps of 10 make 120 percent, and the price after two purchases is 1000 * 2 * 2 =
    // 4000. The money booster was never bought and falls back to the start values.
    EXPECT_FLOAT_EQ(speed->EffectPercent(), 120);
    EXPECT_EQ(speed->Cost(), Coins(4000));
    EXPECT_EQ(speed->tmpEffect->text, "120%");
    EXPECT_EQ(speed->tmpCost->text, "4.0K");
    EXPECT_FLOAT_EQ(exp->EffectPercent(), 105);
    EXPECT_EQ(exp->Cost(), Coins(2000));
    EXPECT_FLOAT_EQ(money->EffectPercent(), 100);
    EXPECT_EQ(money->State(), BoosterState::Active);  // 1000 coins buy the money booster
    EXPECT_EQ(speed->State(), BoosterState::Deactive);
    // The restored speed reaches the trains at start-up.
    ASSERT_FALSE(speeds.empty());
    EXPECT_FLOAT_EQ(speeds.back(), 2 * 1.2f);
    EXPECT_FLOAT_EQ(static_cast<SpeedBooster*>(speed)->TrainSpeed(), 2 * 1.2f);
    // The test kept the folder, so the test removes it.
    std::filesystem::remove_all(dir);
}

TEST_F(BoostersTest, SpeedBoosterRetimesTrainsOnEveryLevel) {
    BoosterWorld w({.coins = 3000, .video = true});
    ASSERT_TRUE(w.ok);
    ASSERT_FALSE(speeds.empty());
    EXPECT_FLOAT_EQ(speeds.back(), 2);  // start-up: the unbought speed
    speeds.clear();
    w.Press(kSpeed);
    // Exactly one event per level: a second one would retime the trains twice for a single
    // purchase.
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_FLOAT_EQ(speeds[0], 2 * 1.1f);
    // 2000 coins are left and experience costs 1000, so this press does buy; the silence is not
    // the result of a refusal.
    w.Press(kExp);  // other kinds leave the trains alone
    EXPECT_EQ(speeds.size(), 1u);
}

TEST_F(BoostersTest, PanelIsHiddenBelowTheMinimalLevelAndShownFromIt) {
    BoosterWorld w({.coins = 50, .level = 1});
    ASSERT_TRUE(w.ok);
    for (Booster* b : w.panel->boosters) {
        EXPECT_FALSE(b->gameObject()->activeSelf());
        // A hidden booster has not run its start yet, so code that handles the panel below the
        // minimal level can't count on what start sets up.
        EXPECT_FALSE(b->started());
    }
    // No offers while hidden, even with a video ready.
    w.StepSeconds(30);
    EXPECT_EQ(w.CountInState(BoosterState::Ad), 0);
    EXPECT_FALSE(w.panel->IsRewardBoosterCycleRunning());

    // The level reaches the panel through the event's argument; the test leaves the player's
    // record alone.
    GameController::onLevelChange().Raise(2);
    w.world.Step();
    EXPECT_FALSE(w.booster(kMoney)->gameObject()->activeSelf());

    GameController::onLevelChange().Raise(3);
    // The step lets the boosters that were just activated run their start, which the checks below
    // look for.
    w.world.Step();
    for (Booster* b : w.panel->boosters) {
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_TRUE(b->started());
        EXPECT_EQ(b->tmpCost->text, "1.0K");
        // Being shown does not make a booster affordable: the player still has 50 coins against a
        // price of 1000.
        EXPECT_EQ(b->State(), BoosterState::Deactive);
    }
    EXPECT_TRUE(w.panel->IsRewardBoosterCycleRunning());
}

TEST_F(BoostersTest, ANewGameResetsTheBoostersAndHidesThemUntilTheLevel) {
    BoosterWorld w({.coins = 3000});
    ASSERT_TRUE(w.ok);
    w.Press(kMoney);
    w.Press(kMoney);
    // The saved levels go first and the panel is reset after that, so no old record is left to
    // bring the two bought levels back.
    UserDBManager::userBoosters->DeleteAll();
    w.panel->ResetBoosters();
    Booster* money = w.booster(kMoney);
    EXPECT_FLOAT_EQ(money->EffectPercent(), 100);
    EXPECT_EQ(money->Cost(), Coins(1000));
    // Hidden although the record still says level 3: after a reset the panel waits for the next
    // level event, which is raised by hand below.
    EXPECT_FALSE(money->gameObject()->activeSelf());
    EXPECT_FALSE(w.panel->IsRewardBoosterCycleRunning());
    // The purchase counter is the player's and stays.
    EXPECT_EQ(w.player()->moneyBoosterUsedValue, Coins(2));
    GameController::onLevelChange().Raise(3);
    EXPECT_TRUE(money->gameObject()->activeSelf());
    EXPECT_TRUE(w.panel->IsRewardBoosterCycleRunning());
}

namespace {

struct OfferCase {
    const char* name;
    bool video;
    // The start price is 1000 for each kind, so 50 coins leave all three out of reach and 100000
    // leave none.
    long coins;
    bool offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferTest : public BoostersTest, public ::testing::WithParamInterface<OfferCase> {};

}  // namespace

TEST_P(OfferTest, AVideoOfferNeedsAReadyVideoAndABoosterThePlayerCannotAfford) {
    const OfferCase& c = GetParam();
    BoosterWorld w({.coins = c.coins, .video = c.video});
    ASSERT_TRUE(w.ok);
    bool seen = false;
    // Up to 40 seconds, well past the rest of 10, so that a case without an offer is given a real
    // chance to fail. The loop ends at the first offer seen.
    for (int f = 0; f < 40 * 60 && !seen; ++f) {
        w.world.Step();
        seen = w.CountInState(BoosterState::Ad) > 0;
    }
    EXPECT_EQ(seen, c.offered);
}

// The last argument names the cases. gtest accepts just letters, digits and underscores there, and
// the names have to differ.
INSTANTIATE_TEST_SUITE_P(Cases, OfferTest,
                         ::testing::Values(OfferCase{"NoVideo", false, 50, false},
                                           OfferCase{"AllAffordable", true, 100000, false},
                                           OfferCase{"VideoAndShort", true, 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostersTest, OfferCycleRestsShowsAndRestsAgain) {
    BoosterWorld w({.coins = 50});
    ASSERT_TRUE(w.ok);
    // (start, end) of each offer in game seconds since the panel started.
    const double t0 = engine::Time::time();
    // An end of -1 marks an offer that is still on screen.
    struct Offer { double start = -1, end = -1; Booster* booster = nullptr; };
    std::vector<Offer> offers;
    for (int f = 0; f < 60 * 60; ++f) {
        w.world.Step();
        Booster* inAd = nullptr;
        for (Booster* b : w.panel->boosters)
            if (b->State() == BoosterState::Ad) {
                EXPECT_EQ(inAd, nullptr) << "two offers at once";
                inAd = b;
            }
        double t = engine::Time::time() - t0;
        // A new entry opens when a booster is in the offer state and the previous entry is closed;
        // the first frame without an offer closes it. Two offers with no gap between them would
        // merge and fail the check on the booster.
        if (inAd && (offers.empty() || offers.back().end >= 0)) offers.push_back({t, -1, inAd});
        if (!inAd && !offers.empty() && offers.back().end < 0) offers.back().end = t;
        if (inAd) {
            EXPECT_EQ(inAd, offers.back().booster);
            EXPECT_FALSE(inAd->cost->activeSelf());
            EXPECT_TRUE(inAd->ad->activeSelf());
            EXPECT_TRUE(inAd->button->interactable);
            Booster* offered = nullptr;
            // The panel's own answer has to agree with the state of the cards in every frame of
            // the offer.
            EXPECT_TRUE(w.panel->IsThereBoosterForReward(offered));
            EXPECT_EQ(offered, inAd);
        }
    }
    // 60 s: offers at 10-25 and 35-50 (plus a frame per round).
    ASSERT_EQ(offers.size(), 2u);
    const double frame = 1.0 / 60;
    EXPECT_NEAR(offers[0].start, 10, 2 * frame);
    EXPECT_NEAR(offers[0].end, 25, 2 * frame);
    EXPECT_NEAR(offers[1].start, 35 + frame, 3 * frame);
    EXPECT_NEAR(offers[1].end, 50 + frame, 3 * frame);
    // Back in the normal look between offers.
    EXPECT_TRUE(offers[0].booster->cost->activeSelf());
    EXPECT_FALSE(offers[0].booster->ad->activeSelf());
}

TEST_F(BoostersTest, OnlyBoostersThePlayerCannotAffordAreOffered) {
    BoosterWorld w({.coins = 2500});
    ASSERT_TRUE(w.ok);
    w.Press(kExp);  // 1500 left: money and speed affordable, experience (2000) not
    int offers = 0;
    Booster* last = nullptr;
    // At 25 seconds a round, offers are due at about 10, 35, 60, 85 and 110 seconds. Asking for at
    // least three leaves room for small shifts.
    for (int f = 0; f < 120 * 60; ++f) {
        w.world.Step();
        for (Booster* b : w.panel->boosters)
            if (b->State() == BoosterState::Ad && b != last) {
                ++offers;
                EXPECT_EQ(b, w.booster(kExp));
            }
        // Cleared every frame, so the same booster counts again when it is offered after a rest.
        last = nullptr;
        for (Booster* b : w.panel->boosters)
            if (b->State() == BoosterState::Ad) last = b;
    }
    EXPECT_GE(offers, 3);
}

TEST_F(BoostersTest, WatchingTheOfferedVideoRaisesTheBoosterForFree) {
    BoosterWorld w({.coins = 50});
    ASSERT_TRUE(w.ok);
    // 10.1 seconds come to 606 frames, just past the 600 of the rest and far from the end of the
    // offer at 25 seconds.
    w.StepSeconds(10.1);
    Booster* offered = nullptr;
    ASSERT_TRUE(w.panel->IsThereBoosterForReward(offered));
    ASSERT_EQ(offered->State(), BoosterState::Ad);
    w.Press(offered->name());
    // The press shows the video at once, but the reward comes with the next step. The checks up to
    // that step describe the time in between: no offer, no running cycle and no new level.
    EXPECT_EQ(w.video->shown(), 1);
    EXPECT_EQ(w.ads->source(), "booster" + std::to_string(offered->saveIndex));
    EXPECT_EQ(offered->State(), BoosterState::Deactive);  // out of the offer at once
    EXPECT_FALSE(w.panel->IsRewardBoosterCycleRunning());
    EXPECT_FLOAT_EQ(offered->EffectPercent(), 100);

    w.world.Step();  // the video grants its reward and closes
    EXPECT_FLOAT_EQ(offered->EffectPercent(), 100 + offered->BoosterEffectIncreaseValue());
    // A free level raises the price like a bought one, while the coins, the purchase counters and
    // the bought event stay untouched.
    EXPECT_EQ(offered->Cost(), Coins(2000));
    EXPECT_EQ(w.gc->GetCoins(), Coins(50));
    EXPECT_EQ(offered->boosterData.boosterUsedValue, 0);
    EXPECT_TRUE(w.player()->expBoosterUsedValue.IsZero() && w.player()->moneyBoosterUsedValue.IsZero() &&
                w.player()->speedBoosterUsedValue.IsZero());
    EXPECT_TRUE(bought.empty());
    auto saved = UserDBManager::userBoosters->LoadBooster(offered->saveIndex);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cost, Coins(2000));
    // The closed video starts the cycle again: the next offer comes after the rest.
    EXPECT_TRUE(w.panel->IsRewardBoosterCycleRunning());
    // 570 frames and then 60 more put the two checks on either side of the 600-frame rest, which
    // is counted from the closing of the video.
    w.StepSeconds(9.5);
    EXPECT_EQ(w.CountInState(BoosterState::Ad), 0);
    w.StepSeconds(1);
    EXPECT_EQ(w.CountInState(BoosterState::Ad), 1);
}

TEST_F(BoostersTest, PressingAnOfferThatBecameAffordableBuysAndTheVideoAddsALevel) {
    BoosterWorld w({.coins = 50});
    ASSERT_TRUE(w.ok);
    w.StepSeconds(10.1);
    Booster* offered = nullptr;
    ASSERT_TRUE(w.panel->IsThereBoosterForReward(offered));
    // 50 + 950 is exactly the price of 1000, so the press can pay for the level.
    w.gc->AddCoins(Coins(950), {});
    EXPECT_EQ(offered->State(), BoosterState::Ad);  // the offer is kept while shown
    w.Press(offered->name());
    // One press does two things here: it buys a level for 1000 and also starts the video, whose
    // reward follows in the next step.
    EXPECT_EQ(w.gc->GetCoins(), Coins(0));
    EXPECT_EQ(offered->Cost(), Coins(2000));
    ASSERT_EQ(bought.size(), 1u);
    w.world.Step();
    // The price goes from 1000 to 2000 by the purchase and to 4000 by the video. The coins were
    // already at 0, so the second level cost nothing.
    EXPECT_EQ(offered->Cost(), Coins(4000));
    EXPECT_FLOAT_EQ(offered->EffectPercent(), 100 + 2 * offered->BoosterEffectIncreaseValue());
    // Two levels but a count of 1: the counter follows paid purchases, not levels, and can't be
    // used to work out the effect.
    EXPECT_EQ(offered->boosterData.boosterUsedValue, 1);
}

TEST_F(BoostersTest, AVideoClosedEarlyGrantsNothingAndTheCycleGoesOn) {
    BoosterWorld w({.coins = 50});
    ASSERT_TRUE(w.ok);
    // Makes the video close without its reward; it has to be set before the press that shows it.
    w.video->grantReward = false;
    w.StepSeconds(10.1);
    Booster* offered = nullptr;
    ASSERT_TRUE(w.panel->IsThereBoosterForReward(offered));
    w.Press(offered->name());
    w.world.Step();
    EXPECT_FLOAT_EQ(offered->EffectPercent(), 100);
    EXPECT_FALSE(UserDBManager::userBoosters->LoadBooster(offered->saveIndex));
    // The cycle restarts because the video closed, whether or not it gave a reward. Otherwise one
    // video closed early would end the offers.
    EXPECT_TRUE(w.panel->IsRewardBoosterCycleRunning());
}

TEST_F(BoostersTest, AVideoRewardForABoosterThatIsGoneIsDroppedSafely) {
    BoosterWorld w({.coins = 50});
    ASSERT_TRUE(w.ok);
    w.StepSeconds(10.1);
    Booster* offered = nullptr;
    ASSERT_TRUE(w.panel->IsThereBoosterForReward(offered));
    w.Press(offered->name());
    // The panel goes (the scene is being left) before the video grants its reward.
    const int index = offered->saveIndex;
    engine::GameObject::Destroy(w.panel->gameObject());
    w.world.Step();
    w.world.Step();
    EXPECT_EQ(BoostersUI::Instance(), nullptr);
    // The reward is dropped and not kept for a later panel, so a booster built anew can't receive
    // it.
    EXPECT_FALSE(w.ads->HasPendingReward());
    EXPECT_FALSE(UserDBManager::userBoosters->LoadBooster(index));
    // The warning is the one trace of the dropped reward, and the test looks for this part of its
    // text, so rewording the message means changing it here too.
    EXPECT_TRUE(engine::Log::Contains("for the video reward", engine::LogLevel::Warning));
}
