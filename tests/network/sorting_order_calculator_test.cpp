/*
 * Checks the numbers that decide which network sprite is drawn over which. Each colour has a block
 * of 12 orders starting at its index times 12, and GetFor gives the place of a kind of sprite
 * within the block, from 0 for a rail to 7 for a station. GetOrder adds the two. The tests go from
 * the offsets alone to full orders, and then to the rule that the blocks of neighbouring colours
 * do not overlap.
 */
#include "game/network/sorting_order_calculator.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace game {
namespace {

TEST(SortingOrderCalculatorTest, OffsetOfEveryKind) {
    const struct {
        SortingObject kind;
        int offset;
    } cases[] = {
        {SortingObject::Rail, 0},
        {SortingObject::PotentialRail, 1},
        {SortingObject::StationBackground, 2},
        {SortingObject::TrainForwardMoving, 3},
        {SortingObject::TrainForwardPassangers, 4},
        {SortingObject::TrainBackwardMoving, 5},
        {SortingObject::TrainBackwardPassangers, 6},
        {SortingObject::Station, 7},
    };
    // The log is shared, so it is emptied first; an error left by another test would otherwise
    // fail the check after the loop.
    engine::Log::Clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(SortingOrderCalculator::GetFor(c.kind), c.offset);
    }
    EXPECT_FALSE(engine::Log::Contains("uncased enum"));
}

TEST(SortingOrderCalculatorTest, UnknownKindLogsAnErrorAndGivesZero) {
    engine::Log::Clear();
    // The value 8 matches no kind, so the offset falls back to 0 and an error is logged.
    EXPECT_EQ(SortingOrderCalculator::GetFor(static_cast<SortingObject>(8)), 0);
    EXPECT_TRUE(engine::Log::Contains("SortingOrderCalculator.GetFor[8] - uncased enum",
                                      engine::LogLevel::Error));
    // The band of an unknown kind falls back to the block's base.
    EXPECT_EQ(SortingOrderCalculator::GetOrder(static_cast<SortingObject>(8), ConnectorColor::Red),
              24);
}

TEST(SortingOrderCalculatorTest, OrdersOfTheSpritesInUse) {
    const struct {
        const char* sprite;
        SortingObject kind;
        ConnectorColor color;
        int adjust;  // the rail line sits one below its band
        int order;
    } cases[] = {
        {"Red station background", SortingObject::StationBackground, ConnectorColor::Red, 0, 26},
        {"Red point station", SortingObject::Station, ConnectorColor::Red, 0, 31},
        {"Red rail", SortingObject::Rail, ConnectorColor::Red, -1, 23},
        {"DarkGreen rail", SortingObject::Rail, ConnectorColor::DarkGreen, -1, 119},
        {"Green point station", SortingObject::Station, ConnectorColor::Green, 0, 19},
        {"Green candidate line", SortingObject::PotentialRail, ConnectorColor::Green, 0, 13},
        {"Blue backward train", SortingObject::TrainBackwardMoving, ConnectorColor::Blue, 0, 41},
        {"Pink forward passengers", SortingObject::TrainForwardPassangers, ConnectorColor::Pink, 0,
         112},
    };
    // Green has index 1, so its station is at 12 + 7 = 19. DarkGreen has index 10, so its rail
    // line is at 120 - 1 = 119.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(SortingOrderCalculator::GetOrder(c.kind, c.color) + c.adjust, c.order);
        // The overload that takes a colour index has to agree with the one that takes the colour.
        EXPECT_EQ(SortingOrderCalculator::GetOrder(c.kind, ConnectorColorIndex(c.color)) + c.adjust,
                  c.order);
    }
}

TEST(SortingOrderCalculatorTest, EveryLineLiesEntirelyAboveTheLinesOfLowerColours) {
    // Highest sprite of a colour is its station; lowest of the next colour is its rail
    // line, one below the rail band.
    for (int value = 0; value + 1 < kConnectorColorCount; ++value) {
        SCOPED_TRACE(value);
        const auto lower = static_cast<ConnectorColor>(value);
        const auto higher = static_cast<ConnectorColor>(value + 1);
        const int lowerTop = SortingOrderCalculator::GetOrder(SortingObject::Station, lower);
        const int higherRailLine = SortingOrderCalculator::GetOrder(SortingObject::Rail, higher) - 1;
        EXPECT_LT(lowerTop, higherRailLine);
        // For index 0 the station is at 7 and the next rail line at 12 - 1 = 11. A new kind with
        // an offset of 11 or more would collide with the rail line of the next colour.
        EXPECT_EQ(higherRailLine - lowerTop, 4);  // orders 8 to 10 of a block stay unused
    }
}

}  // namespace
}  // namespace game
