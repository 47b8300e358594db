// The route search over the neighbour lists, through open regions only, and its preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/sprite_renderer.h"
#include "game/network/color_setter.h"
#include "game/network/lines_average_points.h"
#include "game/network/rail_line.h"
#include "game/network/sorting_order_calculator.h"
#include "game/services/ads_manager.h"
#include "path_world.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace pathtest {
namespace {

struct RouteCase {
    const char* name;
    int from, to;
    std::vector<int> opened;             // regions opened before the search
    std::optional<std::vector<int>> route;  // start first; none when there is no route
};

// Makes a failing case print its name; without this googletest would dump the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const RouteCase& c) { return os << c.name; }

class RouteSearch : public PathWorld, public ::testing::WithParamInterface<RouteCase> {};

// Regions are opened after start-up but before the search, which passes only through shown
// stations. isPathFound is compared as well, so the flag and the returned route cannot disagree.
TEST_P(RouteSearch, FindsTheChainOverShownSameColourStations) {
    const RouteCase& c = GetParam();
    StartPaths();
    for (int region : c.opened) R(region)->Open(false);
    const auto route = Route(c.from, c.to);
    EXPECT_EQ(route, c.route);
    EXPECT_EQ(manager->isPathFound, c.route.has_value());
}

// Both ways from 1 to 3 have two links, so the case tells length (2 against 2.41) from a count of
// links. Opening region 3 alone does not join 3 to 7, because the chain passes station 6, which
// stays hidden until region 2 is opened as well. A search from a station to itself counts as no
// route, not as a route of one station.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteSearch,
    ::testing::Values(
        RouteCase{"Neighbours", 1, 2, {}, std::vector<int>{1, 2}},
        // 1-2-3 is 2 long, 1-4-3 is 1 + 1.41
        RouteCase{"ShortestOfTwo", 1, 3, {}, std::vector<int>{1, 2, 3}},
        RouteCase{"ShortestBackwards", 3, 1, {}, std::vector<int>{3, 2, 1}},
        RouteCase{"ThroughLockedRegion", 3, 7, {3}, std::nullopt},
        RouteCase{"TargetInLockedRegion", 3, 6, {}, std::nullopt},
        RouteCase{"ThroughOpenedRegions", 1, 7, {2, 3}, std::vector<int>{1, 2, 3, 6, 7}},
        // 3 and 9 are only joined through the blue station 5
        RouteCase{"OtherColourNeverFollowed", 3, 9, {5}, std::nullopt},
        // 10's neighbours 11 and 12 lie symmetrically around 13: equal keys, both kept
        RouteCase{"EqualKeysBothKept", 10, 13, {}, std::vector<int>{10, 12, 13}},
        RouteCase{"EqualKeysEarlierFirst", 14, 17, {}, std::vector<int>{14, 15, 17}},
        RouteCase{"SameStation", 2, 2, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls FindNearestPath directly, so the list is seen in the order the search leaves it: from the
// target back to the start. CurrentPath gives the same route as a stack with the start on top.
TEST_F(PathWorld, FindsTheNetworkInTheSceneAndReadsTheRouteBackwards) {
    StartPaths();
    EXPECT_EQ(manager->railBuilder, builder);
    manager->FindNearestPath(S(1), S(3));
    // target first until the preview turns it round
    EXPECT_THAT(Ids(manager->nearestPathConnectors), ElementsAre(3, 2, 1));
    // This is a copy, so popping it leaves the manager's own path as it was.
    auto path = manager->CurrentPath();
    std::vector<engine::Vec3> popped;
    for (; !path.empty(); path.pop()) popped.push_back(path.top());
    EXPECT_THAT(popped, ElementsAre(S(1)->gameObject()->position(), S(2)->gameObject()->position(),
                                    S(3)->gameObject()->position()));
    EXPECT_EQ(manager->targetA, S(1));
    EXPECT_EQ(manager->targetB, S(3));
}

// A shown station is its own closest one. For a hidden station the search falls back to the
// nearest shown station.
TEST_F(PathWorld, ClosestConnectorSkipsHiddenStations) {
    StartPaths();
    EXPECT_EQ(manager->FindClosestConnector(S(2)), S(2));
    // 6 is hidden in its locked region; 3 is the nearest shown one
    EXPECT_EQ(manager->FindClosestConnector(S(6)), S(3));
}

// No region is opened and no route is searched first, so HintFor answers from the two stations
// alone. open_regions is given where a same-colour chain exists behind locked regions, no_way
// where opening all of them would still leave no such chain.
TEST_F(PathWorld, HintTellsWhetherOpeningRegionsWouldHelp) {
    StartPaths();
    struct Case {
        int from, to;
        game::PathFindWidgetType hint;
    };
    // 7 and 8 lie behind locked regions, 9 only behind a blue station, 13 on no green chain
    for (const Case& c : {Case{3, 7, game::PathFindWidgetType::open_regions},
                          Case{1, 8, game::PathFindWidgetType::open_regions},  // another area
                          Case{3, 9, game::PathFindWidgetType::no_way},
                          Case{1, 13, game::PathFindWidgetType::no_way}}) {
        EXPECT_EQ(manager->HintFor(S(c.from), S(c.to)), c.hint) << c.from << "-" << c.to;
    }
}

class RoutePreview : public PathWorld {
protected:
    // The multiplier dims only red, green and blue; alpha stays 1, so the preview is dimmed but
    // not transparent.
    engine::Color LineColour() const {
        const engine::Color k = game::ColorSetter::GetColor(game::ConnectorColor::Green);
        const float m = game::GameSettings::Instance().colorMultiplyier;
        return {k.r * m, k.g * m, k.b * m, 1};
    }
    // The manager's children hold both lines and circles, and a child without a RailLine is taken
    // as a circle. The tests index the result by place on the route, so they rely on circles being
    // children in route order.
    std::vector<engine::SpriteRenderer*> Circles() const {
        std::vector<engine::SpriteRenderer*> out;
        for (size_t i = 0; i < manager->gameObject()->ChildCount(); ++i) {
            engine::GameObject* child = manager->gameObject()->GetChild(i);
            if (!child->GetComponent<game::RailLine>())
                out.push_back(child->GetComponent<engine::SpriteRenderer>());
        }
        return out;
    }
    static engine::Color Opaque(engine::Color c) { return c.WithAlpha(1); }
    static int TemplateOrder() { return game::RailLineReference::instance->railLine->SortingOrder(); }
};

TEST_F(RoutePreview, TwoNeighboursGiveOneLineAndTwoCircles) {
    StartPaths();
    ASSERT_EQ(Route(1, 2), (std::vector<int>{1, 2}));
    ASSERT_EQ(manager->previewLines.size(), 1u);
    EXPECT_EQ(manager->previewLines[0]->Color(), LineColour());
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 2u);
    for (auto* c : circles) EXPECT_EQ(c->color, LineColour());
    // No rail is built between 1 and 2, so the list of built rails on the route stays empty even
    // though a line is drawn.
    EXPECT_TRUE(manager->rails.empty());
}

TEST_F(RoutePreview, BuiltLinkInNeutralColourAlongItsRailMissingLinkInLineColour) {
    StartPaths();
    // A bend unlike the one a fresh layout would give, so a line that was laid out anew instead of
    // copied from the rail is noticed.
    const engine::Vec3 bend{0.4f, 0.6f, 0};
    game::Rail* rail = Lay(1, 2, bend);
    ASSERT_EQ(Route(1, 3), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(manager->previewLines.size(), 2u);
    const game::RailLine* built = manager->previewLines[0];
    const game::RailLine* missing = manager->previewLines[1];

    // 1-2 follows the existing rail exactly, just above it
    EXPECT_EQ(built->Points(), game::LinesPoints(S(1)->gameObject()->position(), bend, S(2)->gameObject()->position()));
    EXPECT_EQ(built->Color(), manager->nearestPathColor);
    const int green = game::ConnectorColorIndex(game::ConnectorColor::Green);
    // One below the order of the circles, so the circles cover the ends of the line.
    EXPECT_EQ(built->SortingOrder(), game::SortingOrderCalculator::GetOrder(game::SortingObject::PotentialRail, green) - 1);
    // Only links with a built rail are listed: 2-3 adds nothing.
    ASSERT_EQ(manager->rails.size(), 1u);
    EXPECT_EQ(manager->rails[0], rail);

    // 2-3 is laid out as a new line would be, in the line colour, at the template's order
    EXPECT_EQ(missing->Points().Start(), S(2)->gameObject()->position());
    EXPECT_EQ(missing->Points().End(), S(3)->gameObject()->position());
    EXPECT_NE(missing->Points().Center(), bend);
    EXPECT_EQ(missing->Color(), LineColour());
    EXPECT_EQ(missing->SortingOrder(), TemplateOrder());

    // circles under 1, 2 and 3: 1 opens the built link, 2 and 3 the missing one
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0]->color, Opaque(manager->nearestPathColor));
    EXPECT_EQ(circles[1]->color, LineColour());
    EXPECT_EQ(circles[2]->color, LineColour());
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(circles[i]->sortingOrder, game::SortingOrderCalculator::GetOrder(game::SortingObject::PotentialRail, green));
        const int id = std::vector<int>{1, 2, 3}[i];
        EXPECT_EQ(circles[i]->gameObject()->position(), S(id)->gameObject()->position());
        // Points (odd ids here) get the smaller background
        const float scale = id % 2 ? game::GameSettings::Instance().PointsBuildingParametres.pointBackgroundScale : 1.f;
        // Stations 1 and 3 get pointBackgroundScale and station 2 keeps 1. The odd and even rule
        // holds only for the ids on this test map.
        EXPECT_FLOAT_EQ(circles[i]->gameObject()->transform.localScale.x, scale) << id;
    }
}

// A circle takes the colour of the link that leaves its station; the target has none and takes
// that of the link reaching it. With 1-2 missing and 2-3 built, this gives line colour, neutral,
// neutral.
TEST_F(RoutePreview, LastLinkBuiltColoursTheTargetNeutral) {
    StartPaths();
    Lay(2, 3, {1.5f, 0.2f, 0});
    ASSERT_EQ(Route(1, 3), (std::vector<int>{1, 2, 3}));
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0]->color, LineColour());
    EXPECT_EQ(circles[1]->color, Opaque(manager->nearestPathColor));
    EXPECT_EQ(circles[2]->color, Opaque(manager->nearestPathColor));
}

// The rail is hidden before the search. It is then left out of the manager's rails, so the line
// keeps the template's order, yet its bend is still read from the hidden rail.
TEST_F(RoutePreview, HiddenRailGivesNoOrderButTheLineStillFollowsIt) {
    StartPaths();
    Lay(1, 2, {0.5f, 0.7f, 0})->Hide();
    ASSERT_EQ(Route(1, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(manager->rails.empty());
    EXPECT_EQ(manager->previewLines[0]->SortingOrder(), TemplateOrder());
    EXPECT_EQ(manager->previewLines[0]->Points().Center(), (engine::Vec3{0.5f, 0.7f, 0}));
}

TEST_F(RoutePreview, ResetRemovesEverythingAndIsHarmlessTwice) {
    StartPaths();
    ASSERT_TRUE(Route(1, 3));
    // Laid after the search, so the preview on screen was made without this rail and the reset has
    // to clear it all the same.
    Lay(1, 2, {});
    EXPECT_GT(manager->gameObject()->ChildCount(), 0u);
    manager->ResetFoundPath();
    // The second call meets lists that are already empty and must change nothing.
    manager->ResetFoundPath();
    world->Step();
    EXPECT_EQ(manager->gameObject()->ChildCount(), 0u);
    EXPECT_FALSE(manager->isPathFound);
    EXPECT_TRUE(manager->nearestPathConnectors.empty());
    EXPECT_TRUE(manager->previewLines.empty());
    EXPECT_TRUE(manager->CurrentPath().empty());
    // a new search after the reset previews afresh
    EXPECT_EQ(Route(1, 2), (std::vector<int>{1, 2}));
    world->Step();
    // One line and two circles for the route 1-2. Pieces left from the earlier route 1-3, which
    // had two lines and three circles, would raise the count.
    EXPECT_EQ(manager->gameObject()->ChildCount(), 3u);
}

TEST_F(RoutePreview, AVideoStartingRemovesThePreview) {
    StartPaths();
    ASSERT_TRUE(Route(1, 3));
    game::AdsManager::onAdStart().Raise();
    world->Step();
    EXPECT_FALSE(manager->isPathFound);
    EXPECT_EQ(manager->gameObject()->ChildCount(), 0u);
    // a destroyed manager no longer listens
    engine::GameObject::Destroy(manager->gameObject());
    world->Step();
    // The event is reached through a static call and outlives the scene, so a listener left behind
    // would be called on a destroyed object. The pointer serves here only as the key of the
    // subscription and is not followed.
    EXPECT_FALSE(game::AdsManager::onAdStart().Contains(manager));
}

// Station 6 is hidden in its locked region, so the search fails. The frame before the count gives
// any piece created on the way time to appear or go.
TEST_F(RoutePreview, NoRouteLeavesNothingBehind) {
    StartPaths();
    EXPECT_EQ(Route(3, 6), std::nullopt);
    world->Step();
    EXPECT_EQ(manager->gameObject()->ChildCount(), 0u);
    EXPECT_FALSE(manager->isPathFound);
}

}  // namespace
}  // namespace pathtest
