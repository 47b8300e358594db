// Pricing of a dragged route's missing rails and the price tag that shows the total.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/core/coin_converter.h"
#include "game/core/upgrade_cost_calculator.h"
#include "game/network/buy_road_widget.h"
#include "game/network/route_pricing.h"
#include "path_world.h"

using ::testing::ElementsAreArray;
using game::Coins;

namespace pathtest {
namespace {

// The shipped rail price of one rail: open index of the dearer region, straight length.
Coins Rail(int regIndex, float distance) { return game::UpgradeCostCalculator().GetRoadBuildCost(regIndex, distance); }

// Tests call StartPricing themselves before anything else, because widget and camera stay null
// until then and pricing has no tag to show.
class RoutePricingWorld : public PathWorld {
protected:
    // Regions B (open index 1) and C (open index 2) opened, a camera on the map and the
    // tag in a screen canvas.
    void StartPricing() {
        // The screen size is static state shared between tests, so TearDown takes it back.
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        StartPaths();
        // The order of opening matters: the region opened first gets index 1 and the next one
        // index 2, and the expected prices are worked out from these indices.
        R(2)->Open(false);
        R(3)->Open(false);
        ASSERT_EQ(R(3)->OpenIndex(), 2);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform().localPosition = {3, 0, -10};
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* place = engine::GameObject::Create("BuyRoadWidget", canvas);
        place->AddComponent<engine::RectTransform>()->Stretch();
        widget = game::BuildBuyRoadWidget(place);
        pricing.buyRoadWidget = widget;
        world->Step();
    }
    void TearDown() override {
        engine::Screen::SetSize(std::nullopt);
        PathWorld::TearDown();
    }
    std::vector<game::Connector*> Stations(std::vector<int> ids) const {
        std::vector<game::Connector*> out;
        for (int id : ids) out.push_back(S(id));
        return out;
    }
    // The route lives only for the length of the call. An empty list still reaches pricing as a
    // pointer to an empty route, which is a different case from the null pointer tested further
    // down.
    void Propose(std::vector<int> ids) {
        const auto route = Stations(std::move(ids));
        pricing.OnShowBuyRoadWidget(&route);
    }
    // The price list belongs to the GameController and not to RoutePricing. It is returned by
    // reference, so each call shows its current content.
    std::vector<Coins>& Prices() const { return game::GameController::Instance()->roadPrices; }
    // Writes the link into the lists of both stations, as built or as being built. No rail object
    // is made, since the lists are enough for pricing to take the link as present.
    static void Connect(game::Connector* a, game::Connector* b, bool building) {
        auto& ab = building ? a->connectingConnections : a->connections;
        auto& ba = building ? b->connectingConnections : b->connections;
        ab.push_back(b);
        ba.push_back(a);
    }

    engine::Camera* camera = nullptr;
    game::BuyRoadWidget* widget = nullptr;
    game::RoutePricing pricing;
};

// built and building hold pairs of station ids, in either direction. prices lists what is left to
// pay, in the order of the route.
struct PricingCase {
    const char* name;
    std::vector<std::pair<int, int>> built, building;
    std::vector<std::pair<int, float>> prices;  // (open index, distance) of each rail to pay
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const PricingCase& c) { return os << c.name; }

class MissingRails : public RoutePricingWorld, public ::testing::WithParamInterface<PricingCase> {};

// The route 1-2-3 (region A, open index 0, one apart), 3-6 (into B, 2 apart), 6-7 (into C,
// 3 apart).
TEST_P(MissingRails, PricesEachRailTheRouteLacksInRouteOrder) {
    const PricingCase& c = GetParam();
    StartPricing();
    // The links must be in place before the proposal, because a route with the same ends is not
    // priced again afterwards.
    for (auto [a, b] : c.built) Connect(S(a), S(b), false);
    for (auto [a, b] : c.building) Connect(S(a), S(b), true);
    Propose({1, 2, 3, 6, 7});

    std::vector<Coins> expected;
    Coins total;
    // With 3-2 built and 6-3 being built, only 1-2 and 6-7 are left, so the list is Rail(0, 1) and
    // Rail(2, 3). Direction plays no part, and a rail under construction is not paid for twice.
    for (auto [index, distance] : c.prices) {
        expected.push_back(Rail(index, distance));
        total += expected.back();
    }
    EXPECT_THAT(Prices(), ElementsAreArray(expected));
    // A total of zero keeps the tag closed, as when all four links exist.
    EXPECT_EQ(widget->IsShown(), total > Coins(0));
    if (total > Coins(0)) {
        EXPECT_EQ(game::BuyRoadWidget::price, total);
        EXPECT_EQ(widget->priceText->text, game::CoinConverter::Convert(total));
        EXPECT_EQ(pricing.LastAConnector(), S(1));
        EXPECT_EQ(pricing.LastBConnector(), S(7));
    } else {
        // nothing to pay: the route is forgotten with the closed tag
        EXPECT_EQ(pricing.LastAConnector(), nullptr);
    }
}

// The names become part of the test names, where only letters, digits and underscores are allowed,
// so the cases are named without spaces.
INSTANTIATE_TEST_SUITE_P(
    Routes, MissingRails,
    ::testing::Values(
        PricingCase{"NothingBuilt", {}, {}, {{0, 1}, {0, 1}, {1, 2}, {2, 3}}},
        PricingCase{"FirstLinksBuilt", {{1, 2}, {2, 3}}, {}, {{1, 2}, {2, 3}}},
        // built the other way round, and one in the build under way
        PricingCase{"BuiltOrBeingBuilt", {{3, 2}}, {{6, 3}}, {{0, 1}, {2, 3}}},
        PricingCase{"EverythingThere", {{1, 2}, {2, 3}, {6, 7}}, {{3, 6}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutePricingWorld, SameEndsAreNotPricedTwice) {
    StartPricing();
    Propose({1, 2, 3});
    ASSERT_EQ(Prices().size(), 2u);
    // A new pricing would now find 1-2 built and leave a single price. The two prices that remain
    // show that the second proposal, with the same first and last station, was not worked out
    // again.
    Connect(S(1), S(2), false);
    Propose({1, 2, 3});
    EXPECT_EQ(Prices().size(), 2u);
    EXPECT_EQ(game::BuyRoadWidget::price, Rail(0, 1) + Rail(0, 1));
}

TEST_F(RoutePricingWorld, AnotherRouteReplacesThePricesOfTheOneBefore) {
    StartPricing();
    Propose({1, 2, 3});
    Propose({3, 6, 7});
    // The old prices have to be cleared first. If they were appended to, the list would hold four
    // entries and the total would include the route that was dropped.
    EXPECT_THAT(Prices(), ElementsAreArray({Rail(1, 2), Rail(2, 3)}));
    EXPECT_EQ(game::BuyRoadWidget::price, Rail(1, 2) + Rail(2, 3));
}

TEST_F(RoutePricingWorld, ShortOrMissingProposalsCloseTheTag) {
    StartPricing();
    for (const std::vector<int>& closing : {std::vector<int>{}, std::vector<int>{3}}) {
        // Each round opens the tag first, so there is something to close. In the second round this
        // works only because closing has forgotten the ends; otherwise 1 to 3 would count as
        // already priced.
        Propose({1, 2, 3});
        ASSERT_TRUE(widget->IsShown());
        Propose(closing);
        EXPECT_FALSE(widget->IsShown()) << closing.size();
        EXPECT_TRUE(Prices().empty());
        EXPECT_EQ(pricing.LastAConnector(), nullptr);
        EXPECT_EQ(pricing.LastBConnector(), nullptr);
    }
    Propose({1, 2, 3});
    pricing.OnShowBuyRoadWidget(nullptr);
    EXPECT_FALSE(widget->IsShown());
    EXPECT_TRUE(Prices().empty());
}

TEST_F(RoutePricingWorld, TagStaysOverTheLastStationWhileTheMapMoves) {
    StartPricing();
    Propose({3, 6, 7});
    world->Step();
    const engine::Vec3 at = S(7)->gameObject()->position();
    auto* tag = widget->tag->GetComponent<engine::RectTransform>();
    // Positions count as equal within half a pixel on each axis.
    auto near = [](engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; };
    EXPECT_TRUE(near(tag->screenPivot(), camera->WorldToScreen(at)));
    const engine::Vec2 before = tag->screenPivot();
    // The tag follows the station on the next step, so the comparison with its earlier place comes
    // only after that step. It also proves that the tag really moved.
    camera->transform().localPosition.x += 2;
    world->Step();
    EXPECT_FALSE(near(tag->screenPivot(), before));
    EXPECT_TRUE(near(tag->screenPivot(), camera->WorldToScreen(at)));
}

// The tag's look against the purse.
class PriceTagLook : public RoutePricingWorld {
protected:
    // confirm is a static flag of the widget class, while the text colour and the two marks belong
    // to this widget. All of them must agree, with exactly one mark active.
    void ExpectLook(bool affordable) {
        EXPECT_EQ(game::BuyRoadWidget::confirm, affordable);
        EXPECT_EQ(widget->priceText->color, affordable ? widget->confirmColor : widget->rejectColor);
        EXPECT_EQ(widget->confirmObject->activeSelf(), affordable);
        EXPECT_EQ(widget->rejectObject->activeSelf(), !affordable);
    }
    game::GameController* Controller() const { return game::GameController::Instance(); }
};

TEST_F(PriceTagLook, FlipsWithThePurseWithoutRepricing) {
    StartPricing();
    Controller()->SetCoins(Coins(0));
    Propose({3, 6, 7});
    const Coins total = Rail(1, 2) + Rail(2, 3);
    ASSERT_EQ(game::BuyRoadWidget::price, total);
    ExpectLook(false);

    // There is no new proposal from here on, so the look can only change through the purse. One
    // coin short is still refused, and a purse equal to the price is enough.
    Controller()->AddCoins(total - Coins(1), {});
    ExpectLook(false);
    Controller()->AddCoins(Coins(1), {});  // exactly the price
    ExpectLook(true);
    EXPECT_EQ(Prices().size(), 2u);
    EXPECT_EQ(game::BuyRoadWidget::price, total);
    ASSERT_TRUE(Controller()->TryRemoveCoins(Coins(1)));
    ExpectLook(false);
}

TEST_F(PriceTagLook, ListensOnceAndStopsWhenHidden) {
    StartPricing();
    auto& coinsChange = game::GameController::onCoinsChange();
    // The event is shared by the whole game and may have other listeners, so the count is compared
    // with its value before Init.
    const size_t before = coinsChange.Count();
    widget->Init(Coins(100), Coins(0));
    widget->Init(Coins(100), Coins(0));
    EXPECT_EQ(coinsChange.Count(), before + 1);
    widget->Hide();
    EXPECT_FALSE(coinsChange.Contains(widget));
    // 1000 coins would cover the price of 100, so a tag that was still listening would turn
    // confirm to true and change its coin count.
    Controller()->AddCoins(Coins(1000), {});
    EXPECT_FALSE(game::BuyRoadWidget::confirm);
    EXPECT_EQ(widget->CoinsCount(), Coins(0));
}

}  // namespace
}  // namespace pathtest
