/*
 * Checks the arithmetic of a rail's reveal with plain numbers, without any scene. A RevealStroke
 * takes its route and speed at construction, Begin puts it at distance 0, and Advance moves it on
 * by one frame's time until IsRunning turns false. RunStroke drives that cycle and records frames,
 * stamps and the distances at which they were dropped, which the tests compare with hand-worked
 * counts. The last test covers the cyclic search by which a pool finds its next free stamp.
 */
#include "game/network/reveal_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace game {
namespace {

using engine::Vec3;

// Failures are reported at these lines and not at the caller's, so the loops over cases add a
// SCOPED_TRACE to show which case failed.
void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The rail from (0, 0) over the bend (3, 0) to (5, 2).
class RevealStrokeTest : public ::testing::Test {
protected:
    RevealStroke rail{{{0, 0, 0}, {3, 0, 0}, {5, 2, 0}}, 10.f};
};

TEST_F(RevealStrokeTest, SegmentsOfTheRoute) {
    ASSERT_EQ(rail.SegmentsDistance().size(), 2u);
    EXPECT_NEAR(rail.SegmentsDistance()[0], 3.f, 1e-6f);
    EXPECT_NEAR(rail.SegmentsDistance()[1], std::sqrt(8.f), 1e-6f);
    // Both legs, not the straight distance.
    EXPECT_NEAR(rail.totalDistance, 3.f + std::sqrt(8.f), 1e-5f);
}

TEST_F(RevealStrokeTest, PositionByDistance) {
    const struct {
        float distance;
        Vec3 position;
    } cases[] = {
        {0, {0, 0, 0}},
        {1.5f, {1.5f, 0, 0}},
        {3, {3, 0, 0}},  // the bend
        {3 + std::sqrt(2.f), {4, 1, 0}},
        {3 + std::sqrt(8.f), {5, 2, 0}},
        {100, {5, 2, 0}},
    };
    // A distance is used up leg by leg. For 3 + sqrt(2) the first leg takes 3, and the rest is
    // half of the second leg's sqrt(8), which gives (4, 1). Distances past the end, such as 100,
    // stay at the last point.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(rail.GetPositionByDistance(c.distance), c.position);
    }
}

// Finding a place within a segment means dividing by its length, so a segment of length zero would
// give NaN. A route with no length, or with one point, answers with that point, and a stroke
// without points answers with the origin.
TEST(RevealStrokePathTest, ZeroLengthSegmentsArePassedOver) {
    const RevealStroke doubled({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 1.f);
    EXPECT_FLOAT_EQ(doubled.totalDistance, 2.f);
    ExpectNear(doubled.GetPositionByDistance(0), {0, 0, 0});
    ExpectNear(doubled.GetPositionByDistance(1), {1, 0, 0});

    const RevealStroke point({{1, 1, 0}, {1, 1, 0}}, 1.f);
    EXPECT_EQ(point.totalDistance, 0.f);
    const Vec3 p = point.GetPositionByDistance(0);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    ExpectNear(p, {1, 1, 0});

    const RevealStroke single({{4, 5, 6}}, 1.f);
    EXPECT_EQ(single.totalDistance, 0.f);
    ExpectNear(single.GetPositionByDistance(1), {4, 5, 6});

    EXPECT_EQ(RevealStroke().GetPositionByDistance(1), Vec3());
}

// dropAt leaves out the stamp laid at distance 0 by Begin, so it has one entry fewer than stamps.
struct RunResult {
    int frames = 0;
    int stamps = 0;
    Vec3 last;
    std::vector<float> dropAt;
};

RunResult RunStroke(RevealStroke& stroke, float deltaTime) {
    RunResult result;
    result.last = stroke.Begin();
    result.stamps = 1;  // the first stamp, placed at distance 0
    // The frame limit ends the loop even for a stroke that never finishes.
    while (stroke.IsRunning() && result.frames < 100000) {
        const RevealStroke::Step step = stroke.Advance(deltaTime);
        ++result.frames;
        result.last = step.position;
        if (step.dropStamp) {
            ++result.stamps;
            result.dropAt.push_back(stroke.Progress());
        }
    }
    return result;
}

// At speed 10 a frame covers 1/6 unit, so 34 frames reach 5.67 and the 35th is cut short at the
// end, 5.83. That last step of about 0.16 still leaves a stamp.
TEST_F(RevealStrokeTest, AtSixtyFramesTheRailTakes35FramesAnd36Stamps) {
    const RunResult run = RunStroke(rail, 1.f / 60.f);
    EXPECT_EQ(run.frames, 35);
    EXPECT_EQ(run.stamps, 36);  // every step of 1/6 unit exceeds the spacing
    ExpectNear(run.last, {5, 2, 0});
    EXPECT_FALSE(rail.IsRunning());
}

TEST(RevealStrokeRunTest, StampsStayBehindEverySpacing) {
    const struct {
        const char* name;
        std::vector<Vec3> points;
        float speed;
        float deltaTime;
        int frames;
        int stamps;
    } cases[] = {
        // 0.1 per frame: a stamp stays behind every second frame.
        {"slow stroke", {{0, 0, 0}, {1.05f, 0, 0}}, 6.f, 1.f / 60.f, 11, 6},
        // One long frame covers the whole route.
        {"one long frame", {{0, 0, 0}, {3, 0, 0}, {5, 2, 0}}, 10.f, 1.f, 1, 2},
        // A speed that cannot move the stroke still ends it, on the first frame.
        {"zero speed", {{0, 0, 0}, {3, 0, 0}, {5, 2, 0}}, 0.f, 1.f / 60.f, 1, 2},
        {"negative speed", {{0, 0, 0}, {3, 0, 0}, {5, 2, 0}}, -10.f, 1.f / 60.f, 1, 2},
        // A route of no length ends before the first frame.
        {"no length", {{2, 2, 0}, {2, 2, 0}}, 10.f, 1.f / 60.f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the slow case 1.05 units at 0.1 a frame take 11 frames. Stamps drop on frames 2, 4,
        // 6, 8 and 10, and the one at the start makes 6. The last 0.05 is too short for another.
        RevealStroke stroke(c.points, c.speed);
        const RunResult run = RunStroke(stroke, c.deltaTime);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(run.stamps, c.stamps);
        ExpectNear(run.last, c.points.back());
        // Compares neighbouring drops, so cases with fewer than two of them pass through without a
        // check.
        for (size_t i = 1; i < run.dropAt.size(); ++i) {
            EXPECT_GE(run.dropAt[i] - run.dropAt[i - 1], RevealStroke::stampSpacing);
        }
    }
}

// Begin has to clear the progress of a finished run. RunStroke calls it too, so the same stroke
// can be run again and takes 35 frames once more.
TEST_F(RevealStrokeTest, BeginRestartsTheStroke) {
    RunStroke(rail, 1.f / 60.f);
    EXPECT_FALSE(rail.IsRunning());
    ExpectNear(rail.Begin(), {0, 0, 0});
    EXPECT_TRUE(rail.IsRunning());
    EXPECT_EQ(RunStroke(rail, 1.f / 60.f).frames, 35);
}

TEST(FindFreeMaskIndexTest, LooksCyclicallyAfterTheLastHandedOut) {
    const struct {
        const char* name;
        int poolSize;
        std::set<int> inUse;
        int lastIndex;
        int expected;
    } cases[] = {
        {"skips stamps in use", 10, {3, 4}, 2, 5},
        {"starts after the last", 10, {}, 2, 3},
        {"wraps around", 10, {}, 9, 0},
        {"wraps past stamps in use", 4, {3, 0}, 2, 1},
        {"the last one is looked at last", 3, {1, 2}, 0, 0},
        {"all in use", 3, {0, 1, 2}, 1, -1},
        {"empty pool", 0, {}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The search starts one after lastIndex, wraps at the pool size and looks at lastIndex
        // itself last, giving -1 if nothing is free. With 4 stamps, last index 2 and 3 and 0 in
        // use, it looks at 3, then 0, and returns 1.
        EXPECT_EQ(FindFreeMaskIndex(c.poolSize, c.lastIndex,
                                    [&](int i) { return !c.inUse.contains(i); }),
                  c.expected);
    }
}

}  // namespace
}  // namespace game
