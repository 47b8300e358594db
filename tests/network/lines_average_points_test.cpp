/*
 * Checks the geometry of a two-leg metro line: from a start and a dragged end come a compass
 * direction for the first leg, the bend, and whether that bend is clear of both ends. Calculate
 * both reads and rewrites the shared dragAngle, so its result depends on the call before it, and
 * the tests that use it set that value first. Angle measuring, snapping and the closeness tests
 * are also checked on their own at their limits, as are the diagonal bends, the values derived
 * from a finished line and the rotation of a vector.
 */
#include "game/network/lines_average_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/network/line_points_helper.h"
#include "game/network/lines_points.h"
#include "game/network/math_ext.h"
#include "game/network/two_calculated_points.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The first-leg direction is one value shared by every line; each test starts from a
// known direction and leaves it as it found it.
class LinesAveragePointsTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = LinesAveragePoints::dragAngle; }
    void TearDown() override { LinesAveragePoints::dragAngle = _saved; }

private:
    int _saved = 0;
};

// dragAngleBefore stands for what an earlier line left behind, dragAngleAfter for what this one
// leaves to the next. The depth of bend is not read: the check puts 0 in its place.
struct LineCase {
    const char* name;
    int dragAngleBefore;
    Vec3 start;
    Vec3 drag;
    int dragAngleAfter;
    Vec3 bend;
};

// With 0 kept and the finger at {5, 2}, the line is 5.39 long at 21.8 degrees, so the direction
// stays. The diagonal second leg rises 2 and so covers 2 across, which leaves 5 - 2 = 3 for the
// level leg. At {1, 2} the length is 2.24, within the 2.5 limit, so 63.4 degrees snaps to 45 and
// the diagonal ends at {1, 1}.
TEST_F(LinesAveragePointsTest, BendOfOneLineForEachFirstLegDirection) {
    const LineCase cases[] = {
        // Long line within 45 degrees of the kept direction: the direction stays.
        {"flat, direction kept", 0, {0, 0}, {5, 2}, 0, {3, 0}},
        // Short line: snaps to the nearest compass direction, second leg vertical.
        {"short, snaps to 45", 0, {0, 0}, {1, 2}, 45, {1, 1}},
        {"short, snaps even from 360", 360, {0, 0}, {1, 2}, 45, {1, 1}},
        // Short lines ignore the kept direction even when within 45 degrees of it.
        {"short, within 45 of the kept 0", 0, {0, 0}, {2, 1}, 45, {1, 1}},
        {"exactly 2.5 long counts as short", 90, {0, 0}, {1.5f, 2}, 45, {1.5f, 1.5f}},
        {"diagonal kept, second leg horizontal", 45, {0, 0}, {10, 3}, 45, {3, 3}},
        {"horizontal kept on the same points", 0, {0, 0}, {10, 3}, 0, {7, 0}},
        // 338.2 is 45 or more from 0 (no wrap-around) and snaps to 360.
        {"below the axis snaps to 360", 0, {0, 0}, {5, -2}, 360, {3, 0}},
        {"within 1 degree of 0 switches from 45", 45,
         {0, 0}, {10 * std::cos(0.8f * engine::kDeg2Rad), 10 * std::sin(0.8f * engine::kDeg2Rad)},
         0, {10 * std::cos(0.8f * engine::kDeg2Rad) - 10 * std::sin(0.8f * engine::kDeg2Rad), 0}},
        {"leftward horizontal, above", 180, {0, 0}, {-5, 2}, 180, {-3, 0}},
        {"leftward horizontal, below", 180, {0, 0}, {-5, -2}, 180, {-3, 0}},
        {"vertical up, right of start", 90, {0, 0}, {2, 5}, 90, {0, 3}},
        {"vertical up, left of start", 90, {0, 0}, {-2, 5}, 90, {0, 3}},
        {"vertical down, right of start", 270, {0, 0}, {2, -5}, 270, {0, -3}},
        {"vertical down, left of start", 270, {0, 0}, {-2, -5}, 270, {0, -3}},
        {"45, second leg vertical", 45, {0, 0}, {3, 10}, 45, {3, 3}},
        {"135, second leg horizontal", 135, {0, 0}, {-10, 3}, 135, {-3, 3}},
        {"135, second leg vertical", 135, {0, 0}, {-3, 10}, 135, {-3, 3}},
        {"225, second leg horizontal", 225, {0, 0}, {-10, -3}, 225, {-3, -3}},
        {"225, second leg vertical", 225, {0, 0}, {-3, -10}, 225, {-3, -3}},
        {"315, second leg horizontal", 315, {0, 0}, {10, -3}, 315, {3, -3}},
        {"315, second leg vertical", 315, {0, 0}, {3, -10}, 315, {3, -3}},
        {"away from the origin", 0, {10, 20}, {15, 22}, 0, {13, 20}},
        // The start keeps its depth, bend and end lie at depth 0; the direction only
        // looks at the map plane.
        {"start above the map", 0, {0, 0, 4}, {5, 2, 7}, 0, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, because Calculate leaves its own result here and the next row
        // would start from it.
        LinesAveragePoints::dragAngle = c.dragAngleBefore;
        const LinesPoints line = LinesAveragePoints::Calculate(c.start, c.drag);
        EXPECT_EQ(LinesAveragePoints::dragAngle, c.dragAngleAfter);
        ExpectNear(line.Start(), c.start);
        ExpectNear(line.Center(), {c.bend.x, c.bend.y, 0});
        ExpectNear(line.End(), {c.drag.x, c.drag.y, 0});
    }
}

TEST_F(LinesAveragePointsTest, DirectionIsKeptAlongAMovingFinger) {
    // One finger dragging from (0, 0): each step reads the direction left by the last.
    const struct {
        Vec3 drag;
        int dragAngle;
        Vec3 bend;
    } steps[] = {
        {{10, 0}, 0, {10, 0}},
        {{10, 3}, 0, {7, 0}},      // 16.7 degrees: stays horizontal
        {{10, 7}, 0, {3, 0}},      // 35 degrees: still horizontal
        {{10, 9.9f}, 45, {9.9f, 9.9f}},  // within 1 degree of 45: switches
        {{10, 7}, 45, {7, 7}},     // back to 35 degrees: stays diagonal
        {{10, -1}, 360, {9, 0}},   // 354.3 is 45 or more from 45: nearest is 360
        {{10, 1}, 0, {9, 0}},      // 5.7 is far from 360 (no wrap-around): snaps to 0
    };
    // Set once, outside the loop: the rows form a chain and cannot be reordered. Both visits to
    // {10, 7} measure 35 degrees, yet the first bends at {3, 0} and the second at {7, 7}, because
    // the step between them switched the kept direction to 45.
    LinesAveragePoints::dragAngle = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.drag.x << "," << s.drag.y);
        const LinesPoints line = LinesAveragePoints::Calculate({0, 0, 0}, s.drag);
        EXPECT_EQ(LinesAveragePoints::dragAngle, s.dragAngle);
        ExpectNear(line.Center(), s.bend);
    }
}

// The direction is stored as 360, not 0, and the first leg must still be level. Its height is held
// to 5e-6, twenty times tighter than kTol, so a drift that the table above lets pass fails here.
TEST_F(LinesAveragePointsTest, BelowTheAxisTheBendStaysOnTheStartsHorizontal) {
    LinesAveragePoints::dragAngle = 0;
    const LinesPoints line = LinesAveragePoints::Calculate({0, 0, 0}, {5, -2, 0});
    EXPECT_EQ(LinesAveragePoints::dragAngle, 360);
    EXPECT_NEAR(line.Center().x, 3.f, 1e-5f);
    EXPECT_NEAR(line.Center().y, 0.f, 5e-6f);
}

// Equal points measure as angle 0, and a line this short drops the kept 135 for it. The start
// keeps depth 5 while the bend goes to 0, so the two are 5 apart; IsHasCenter is still false
// because the bend coincides with the end.
TEST_F(LinesAveragePointsTest, CoincidingPointsGiveALineAtTheStart) {
    LinesAveragePoints::dragAngle = 135;
    const LinesPoints line = LinesAveragePoints::Calculate({2, 3, 5}, {2, 3, 5});
    EXPECT_EQ(LinesAveragePoints::dragAngle, 0);
    EXPECT_EQ(line.Start(), Vec3(2, 3, 5));
    EXPECT_EQ(line.Center(), Vec3(2, 3, 0));
    EXPECT_EQ(line.End(), Vec3(2, 3, 0));
    EXPECT_FALSE(LinePointsHelper::IsHasCenter(line));
}

// Angles run counter-clockwise from the x axis and are not negative: {5, -2} gives 360 - 21.8 =
// 338.2. Depth plays no part, and a vector with no length in the map plane gives 0.
TEST(LinesAngleTest, DirectionAngle) {
    const struct {
        Vec3 drag;
        float angle;
    } cases[] = {
        {{1, 0}, 0},     {{1, 1}, 45},     {{0, 1}, 90},     {{-1, 0}, 180},
        {{-1, -1}, 225}, {{0, -1}, 270},   {{5, -2}, 338.19859f},
        {{0, 0}, 0},     {{0, 0, 3}, 0},   {{1, 0, 5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y << "," << c.drag.z);
        EXPECT_NEAR(LinesAveragePoints::DirectionAngle({0, 0, 0}, c.drag), c.angle, 1e-3f);
    }
}

// A tie goes to the even multiple of 45: 22.5 is 0.5 steps and falls to 0, 67.5 is 1.5 and rises
// to 90, 112.5 is 2.5 and falls to 90. From 337.5 up the result is 360, which is not folded into
// 0. Infinity gives 0.
TEST(LinesAngleTest, FindClosest45AngleRoundsHalvesToEven) {
    const struct {
        float angle;
        int result;
    } cases[] = {
        {0, 0},        {22.4f, 0},     {22.5f, 0},     {22.6f, 45},   {67.4f, 45},
        {67.5f, 90},   {112.5f, 90},   {112.6f, 135},  {157.5f, 180}, {202.5f, 180},
        {202.6f, 225}, {247.5f, 270},  {292.5f, 270},  {292.6f, 315}, {337.4f, 315},
        {337.5f, 360}, {360, 360},     {-10, 0},       {INFINITY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(LinesAveragePoints::FindClosest45Angle(c.angle), c.result);
    }
}

TEST(LinesAngleTest, CloseTo1AngleAndItsDirection) {
    const struct {
        float angle;
        bool close;
        int closest;  // FindClosest1Angle
    } cases[] = {
        {0, true, 0},          {1, true, 0},          {1.01f, false, 1},
        {30.5f, false, 30},    {31.5f, false, 32},    {43.9f, false, 44},
        {44, true, 45},        {45.9f, true, 45},     {46, true, 45},
        {46.1f, false, 46},    {89, true, 90},        {91, true, 90},
        {134.5f, true, 135},   {180.7f, true, 180},   {224, true, 225},
        {271, true, 270},      {271.5f, false, 272},  {316, true, 315},
        {358.9f, false, 359},  {359, true, 360},      {360, true, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(LinesAveragePoints::IsCloseTo1Angle(c.angle), c.close);
        EXPECT_EQ(LinesAveragePoints::FindClosest1Angle(c.angle), c.closest);
    }
}

// The distance is the plain difference from dragAngle, and exactly 45 already counts as far. From
// a kept 0 the angle 350 is 350 away, though only 10 on the compass; from 180 the angle 136 is 44
// away and still near.
TEST_F(LinesAveragePointsTest, FarFrom45AngleHasNoWrapAround) {
    const struct {
        int dragAngle;
        float angle;
        bool far;
    } cases[] = {
        {0, 350, true},  {360, 10, true},   {0, 44.9f, false}, {45, 90, true},
        {45, 0.5f, false}, {315, 359, false}, {315, 270, true}, {180, 136, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dragAngle << " " << c.angle);
        LinesAveragePoints::dragAngle = c.dragAngle;
        EXPECT_EQ(LinesAveragePoints::IsFarFrom45Angle(c.angle), c.far);
    }
}

TEST(TwoCalculatedPointsTest, EndOnTheDiagonalLeavesTheBendAtTheStart) {
    for (float angle : {45.f, 135.f, 225.f, 315.f}) {
        SCOPED_TRACE(angle);
        const float r = angle * engine::kDeg2Rad;
        const Vec2 onDiagonal{4 * std::cos(r), 4 * std::sin(r)};
        // The arguments are start, end, axis point and angle. With the end already on the diagonal
        // no second direction is needed, so firstPoint, the bend, stays at the start and one leg
        // covers the whole way.
        const TwoCalculatedPoints points({0, 0}, onDiagonal, onDiagonal, angle);
        EXPECT_EQ(points.firstPoint, Vec2(0, 0));
        EXPECT_EQ(points.secondPoint, onDiagonal);
    }
}

// On the 45 diagonal the end {6, 4} can be reached by a level leg from {4, 4} or by a vertical one
// from {6, 6}. The first row expects {6, 6}, so the order of the two tests matters.
TEST(TwoCalculatedPointsTest, SecondTestWinsWhenBothHold) {
    // With the axis point close to the start both tests hold; the bend then lies on
    // the diagonal straight above or below the end.
    const struct {
        float angle;
        Vec2 axis, drag, bend;
    } cases[] = {
        {45, {1, 1}, {6, 4}, {6, 6}},
        {135, {-1, 1}, {-6, 4}, {-6, 6}},
        {225, {-1, -1}, {-6, -4}, {-6, -6}},
        {315, {1, -1}, {6, -4}, {6, -6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const TwoCalculatedPoints points({0, 0}, c.drag, c.axis, c.angle);
        EXPECT_NEAR(points.firstPoint.x, c.bend.x, kTol);
        EXPECT_NEAR(points.firstPoint.y, c.bend.y, kTol);
        EXPECT_EQ(points.secondPoint, c.drag);
    }
}

// The angle has to be an exact compass value: 44 is not rounded, and -45 and 405 are not brought
// into range. The end is lost too, since secondPoint also falls back to the start.
TEST(TwoCalculatedPointsTest, AngleOffTheCompassLeavesBothPointsAtTheStart) {
    for (float angle : {30.f, 44.f, -45.f, 405.f}) {
        SCOPED_TRACE(angle);
        const TwoCalculatedPoints points({1, 2}, {6, 4}, {6, 2}, angle);
        EXPECT_EQ(points.firstPoint, Vec2(1, 2));
        EXPECT_EQ(points.secondPoint, Vec2(1, 2));
    }
}

// The average position is the midpoint of start and end, {5 / 2, 2 / 2}, and leaves the bend out.
// Both leg vectors point towards the bend, so the one from the end is {3 - 5, 0 - 2}.
TEST(LinesPointsTest, DerivedValues) {
    const LinesPoints line({0, 0, 0}, {3, 0, 0}, {5, 2, 0});
    EXPECT_NEAR(line.Magnitude(), std::sqrt(29.f), 1e-5f);  // straight distance, not 3 + sqrt(8)
    ExpectNear(line.AveragePosition(), {2.5f, 1, 0});
    ExpectNear(line.StartToCenter(), {3, 0, 0});
    ExpectNear(line.EndToCenter(), {-2, -2, 0});

    const LinesPoints empty;
    EXPECT_EQ(empty.Start(), Vec3());
    EXPECT_EQ(empty.Center(), Vec3());
    EXPECT_EQ(empty.End(), Vec3());
    EXPECT_EQ(empty.Magnitude(), 0.f);
}

// The bend has to be more than 0.25 from the start and from the end; exactly 0.25 is not enough.
// Distances are taken in three dimensions, so a start raised by 0.3 directly over the bend passes.
TEST(LinesPointsTest, IsHasCenterNeedsTheBendClearOfBothEnds) {
    const struct {
        const char* name;
        Vec3 start, center, end;
        bool hasCenter;
    } cases[] = {
        {"ordinary bend", {0, 0}, {3, 0}, {5, 2}, true},
        {"bend 0.2 from the start", {0, 0}, {0.2f, 0}, {5, 2}, false},
        {"bend 0.2 from the end", {0, 0}, {4.8f, 2}, {5, 2}, false},
        {"bend exactly 0.25 from the start", {0, 0}, {0.25f, 0}, {5, 2}, false},
        {"bend 0.26 from the start", {0, 0}, {0.26f, 0}, {5, 2}, true},
        {"depth counts", {0, 0, 0.3f}, {0, 0, 0}, {5, 2, 0}, true},
        {"straight line", {0, 0}, {0, 0}, {5, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinePointsHelper::IsHasCenter(LinesPoints(c.start, c.center, c.end)), c.hasCenter);
    }
}

// Unlike DirectionAngle, the result is negative below the axis: straight down is -90 here and 270
// there. Depth is ignored, as {-2, -2, 5} shows.
TEST(MathExtTest, GetRotationTurnsTheXAxisOntoTheVector) {
    const struct {
        Vec3 vector;
        float degrees;
    } cases[] = {
        {{1, 0}, 0}, {{1, 1}, 45}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{-2, -2, 5}, -135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(MathExt::GetRotation(c.vector), c.degrees, 1e-4f);
    }
}

}  // namespace
}  // namespace game
