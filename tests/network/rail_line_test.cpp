// The drawn shape of a rail: its colour, its legs and bend, its route points, its
// drawing order and the turn of its bend piece.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/lines_average_points.h"
#include "game/network/rail.h"
#include "game/network/rail_center_rotation.h"
#include "game/network/rail_color.h"
#include "game/network/rail_line.h"
#include "game/network/rail_network_builder.h"
#include "game/network/rail_builder.h"
#include "../support/game_world.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Each test gets a fresh network over its own world. As world is declared before network, it is
// constructed first and destroyed last, so the network never outlives it.
class RailShape : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::Reset();
        // dragAngle is static and would carry a value over from one test to the next. The bend
        // positions expected below, such as (3, 0), hold only for 0.
        LinesAveragePoints::dragAngle = 0;
        network = BuildRailNetwork(nullptr);
    }
    void TearDown() override { GameSettings::Reset(); }

    // The default Red is what gives a rail between two such stations colour index 2, and with it
    // the sorting order 23 checked below.
    Connector* StationAt(const std::string& name, Vec3 position, ConnectorColor color = ConnectorColor::Red) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = position;
        auto* c = o->AddComponent<Station>();
        c->color = color;
        return c;
    }

    testsupport::GameWorld world{"railshape"};
    RailNetwork network;
};

// The coefficient is looked up in the start's nearConnectors under the end station and multiplies
// red, green and blue, while alpha comes out as 1. In the third case the stranger's 0.2 is passed
// over, 0.8 is taken and the later 0.1 for the same station is ignored.
TEST_F(RailShape, TheColourTakesTheStartsCoefficientForTheEnd) {
    Connector* start = StationAt("A", {});
    Connector* end = StationAt("B", {2, 0, 0});
    Connector* stranger = StationAt("C", {4, 0, 0});
    const Color red = ColorSetter::GetColor(ConnectorColor::Red);
    const struct {
        const char* name;
        std::vector<NearConnector> near;
        const Connector* to;
        Color expected;
    } cases[] = {
        {"coefficient 0.5", {{end, 0.5f}}, end, {red.r * 0.5f, red.g * 0.5f, red.b * 0.5f, 1}},
        {"0 reads as 1", {{end, 0}}, end, {red.r, red.g, red.b, 1}},
        {"the first entry counts", {{stranger, 0.2f}, {end, 0.8f}, {end, 0.1f}}, end,
         {red.r * 0.8f, red.g * 0.8f, red.b * 0.8f, 1}},
        {"no entry: the line colour as it stands", {{stranger, 0.2f}}, end, red},
    };
    for (const auto& c : cases) {
        start->nearConnectors = c.near;
        const Color got = RailColor::Get(start, c.to);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.name;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.name;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.name;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.name;
    }
}

TEST_F(RailShape, ABentRailHasLegsShortOfTheBendAndItsBandOrder) {
    Connector* a = StationAt("A", {});
    // The end lies 5 across and 2 up, so a diagonal leg of 2 by 2 leaves a horizontal leg of 5 - 2
    // = 3 before the bend.
    Connector* b = StationAt("B", {5, 2, 0});
    Rail* rail = network.builder->BuildRail(a, b);
    EXPECT_EQ(rail->gameObject()->name, "Rail [A - B]");
    EXPECT_EQ(rail->gameObject()->parent(), network.builder->railsParent);
    EXPECT_EQ(rail->ColorIndex(), 2);
    RailLine* line = rail->Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->name, "RailLine");
    EXPECT_EQ(line->gameObject()->parent(), rail->gameObject());

    // dragAngle 0: the bend is (3, 0).
    EXPECT_EQ(rail->PointOf(0), Vec3(0, 0, 0));
    EXPECT_EQ(rail->PointOf(1), Vec3(3, 0, 0));
    EXPECT_EQ(rail->PointOf(2), Vec3(5, 2, 0));
    EXPECT_EQ(rail->CenterPosition(), Vec3(3, 0, 0));
    // LineDistance is the straight distance between the stations, the root of 5 * 5 + 2 * 2, about
    // 5.39. The way along both legs would be about 5.83.
    EXPECT_NEAR(rail->LineDistance(), std::sqrt(29.f), 1e-5);
    EXPECT_TRUE(line->center.partParent->activeSelf());

    // Each leg starts at its station and points at the bend, 0.11 short of it.
    EXPECT_FLOAT_EQ(line->start.partParent->transform.localRotation, 0);
    // From (5, 2) to the bend the direction is (-2, -2), which is a turn of -135 degrees. The end
    // leg is therefore drawn from its station inwards, not onwards from the bend.
    EXPECT_FLOAT_EQ(line->end.partParent->transform.localRotation, -135);
    EXPECT_EQ(line->endPosition(), Vec3(5, 2, 0));
    // The points are in the leg's own frame, where the leg runs along x and the rotation supplies
    // the direction. So x is the leg's length less the gap: 2.89 here and about 2.72 for the
    // diagonal leg.
    EXPECT_NEAR(line->start.partSprite->points.back().x, 3 - 0.11f, 1e-5);
    EXPECT_NEAR(line->end.partSprite->points.back().x, std::sqrt(8.f) - 0.11f, 1e-5);
    EXPECT_EQ(line->start.partSprite->shape, engine::SpriteShape::Polyline);
    EXPECT_GE(line->lineWidth / 2, RailLine::legShortening) << "the round ends must close the gap at the bend";

    // Colour index 2 has its rail band at 24, and the sprites of the line sit one below it.
    for (const engine::SpriteRenderer* s : line->SpriteRenderers()) EXPECT_EQ(s->sortingOrder, 23);
    EXPECT_EQ(line->SortingOrder(), 23);
    EXPECT_TRUE(rail->gameObject()->activeSelf());
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
}

TEST_F(RailShape, ABendCloseToAStationIsNotDrawnAndTheMiddlePointIsTheMidpoint) {
    Connector* a = StationAt("A", {});
    Connector* b = StationAt("B", {2, 2, 0});  // on the diagonal: the bend is the start
    // LoadRail takes the bend from its caller instead of working it out. This one is only 0.2 from
    // station A, so the bend piece is hidden and route point 1 becomes the middle of (0, 0) and
    // (2, 2), while CenterPosition still returns the given bend.
    Rail* rail = network.builder->LoadRail(a, b, {0.2f, 0, 0});
    EXPECT_FALSE(rail->Line()->center.partParent->activeSelf());
    EXPECT_EQ(rail->PointOf(1), Vec3(1, 1, 0));
    EXPECT_EQ(rail->CenterPosition(), Vec3(0.2f, 0, 0)) << "the bend kept for saving is the line's own";
}

TEST_F(RailShape, TheBendPieceRunsAlongAnAxisLegAndFacesAwayFromTheOther) {
    const struct {
        const char* name;
        Vec3 start, center, end;
        Vec3 along;  // where the piece's x axis must point
    } cases[] = {
        {"horizontal start leg, end above", {-2, 0, 0}, {0, 0, 0}, {1, 1, 0}, {-2, 0, 0}},
        {"horizontal start leg, end below", {-2, 0, 0}, {0, 0, 0}, {1, -1, 0}, {-2, 0, 0}},
        {"vertical start leg", {0, 3, 0}, {0, 0, 0}, {-1, -1, 0}, {0, 3, 0}},
        {"diagonal start leg: along the end leg", {1, 1, 0}, {0, 0, 0}, {0, -2, 0}, {0, -2, 0}},
        {"diagonal start leg, other side", {-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},
    };
    // One piece serves all cases, so Calculate has to overwrite both the rotation and the flip
    // left by the case before.
    GameObject* piece = GameObject::Create("Center");
    for (const auto& c : cases) {
        RailCenterRotation::Calculate(c.start, c.center, c.end, piece);
        const float r = piece->transform.localRotation * 0.017453292f;
        // The piece's own x axis after a rotation by r, which is converted from degrees to radians
        // first.
        const Vec2 x{std::cos(r), std::sin(r)};
        EXPECT_NEAR(RailCenterRotation::Angle(x, (c.along - c.center).xy()), 0, 0.01) << c.name;
        // The up axis after the optional half turn about x.
        const float sign = piece->transform.localScale.y < 0 ? -1.f : 1.f;
        // A half turn about x leaves the x axis alone and reverses the up axis, and a negative y
        // scale stands for it. In the second case the rotation is 180 degrees, so up is (0, -1),
        // only 45 degrees from the end leg (1, -1). The flip makes it (0, 1), 135 degrees away.
        const Vec2 up = Vec2{-std::sin(r), std::cos(r)} * sign;
        // The other leg is the one the piece does not run along, taken as a direction from the
        // bend.
        const Vec3 other = (c.along == c.start ? c.end : c.start) - c.center;
        EXPECT_GE(RailCenterRotation::Angle(up, other.xy()), 90.f - 0.01f) << c.name;
    }
}

}  // namespace
