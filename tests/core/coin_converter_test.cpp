/*
 * Checks how coin amounts of any size become short text. Amounts below 1000 appear whole; larger
 * ones are divided by the highest fitting power of 1000 and shown with one decimal, cut off, and a
 * suffix. Past the last suffix the number in front simply grows. The decimal separator is global
 * state, so the fixture sets it before each test and clears it afterwards.
 */
#include "game/core/coin_converter.h"

#include <gtest/gtest.h>

#include "engine/application.h"

namespace game {
namespace {

Coins Pow10(unsigned long n) { return Coins::Pow(10, n); }

// Amounts are shown with the decimal point unless a test sets another separator.
class CoinConverterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetDecimalSeparatorOverride('.'); }
    void TearDown() override { engine::Application::SetDecimalSeparatorOverride(0); }
};

struct ConvertCase {
    Coins count;
    const char* text;
};

TEST_F(CoinConverterTest, SmallAndSuffixedAmountsAreCutNeverRounded) {
    // Most rows sit on either side of a boundary: 999999 must stay at 999.9K, where rounding would
    // give 1000.0K. From 10^66 on there is no further suffix, so 10^69 reads 1000.0uvg.
    const ConvertCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0K"},
        {1050, "1.0K"},
        {1099, "1.0K"},
        {1100, "1.1K"},
        {1999, "1.9K"},
        {19999, "19.9K"},
        {999999, "999.9K"},
        {1000000, "1.0M"},
        {1999999, "1.9M"},
        {999999999, "999.9M"},
        {Coins(1000000000L), "1.0B"},
        {Coins(123456789012L), "123.4B"},
        {Pow10(15) - Coins(1), "999.9T"},
        {Pow10(15), "1.0qa"},
        {Pow10(18) - Coins(1), "999.9qa"},
        {Pow10(18), "1.0qu"},
        {Coins(9223372036854775807L), "9.2qu"},  // the largest 64-bit amount
        {Pow10(19), "10.0qu"},                   // past 64 bits, same row
        {Pow10(21) - Coins(1), "999.9qu"},
        {Pow10(21), "1.0sk"},
        {Pow10(24), "1.0sp"},
        {Pow10(27), "1.0ot"},
        {Pow10(30), "1.0no"},
        {Pow10(33), "1.0dc"},
        {Pow10(36), "1.0ud"},
        {Pow10(39), "1.0dd"},
        {Pow10(42), "1.0td"},
        {Pow10(45), "1.0qad"},
        {Pow10(48), "1.0qid"},
        {Pow10(51), "1.0sxd"},
        {Pow10(54), "1.0spd"},
        {Pow10(57), "1.0ocd"},
        {Pow10(60), "1.0nod"},
        {Pow10(63), "1.0vg"},
        {Pow10(66) - Coins(1), "999.9vg"},
        {Pow10(66), "1.0uvg"},
        {Pow10(69), "1000.0uvg"},
        {Pow10(69) * Coins(123) + Pow10(66) * Coins(7), "123007.0uvg"},
    };
    for (const ConvertCase& c : cases)
        EXPECT_EQ(CoinConverter::Convert(c.count), c.text) << c.count.ToString();
}

TEST_F(CoinConverterTest, HugeLastRowKeepsEveryDigit) {
    // 10^100 / 10^65 = 10^35 tenths: beyond what a float holds exactly.
    EXPECT_EQ(CoinConverter::Convert(Pow10(100)),
              "10000000000000000000000000000000000.0uvg");
    // The added amount is nine tenths of the last unit and changes only the final one of 36
    // digits, which floating-point arithmetic would lose.
    EXPECT_EQ(CoinConverter::Convert(Pow10(100) + Pow10(65) * Coins(9)),
              "10000000000000000000000000000000000.9uvg");
}

TEST_F(CoinConverterTest, NegativeAmountsShowTheMagnitudeAfterAMinus) {
    // The cut goes toward zero, so -1999 gives -1.9K and not -2.0K. The smallest 64-bit value has
    // a magnitude one above the largest positive one, so negating it in 64 bits would overflow; it
    // is written as a subtraction because its digits alone do not fit a long.
    const ConvertCase cases[] = {
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1.0K"},
        {-1999, "-1.9K"},
        {Coins(-2000000L), "-2.0M"},
        {Coins(-9223372036854775807L) - Coins(1), "-9.2qu"},  // the smallest 64-bit amount
        {-Pow10(21), "-1.0sk"},
        {-(Pow10(66) + Pow10(65)), "-1.1uvg"},
    };
    for (const ConvertCase& c : cases)
        EXPECT_EQ(CoinConverter::Convert(c.count), c.text) << c.count.ToString();
}

TEST_F(CoinConverterTest, UsesTheDevicesDecimalSeparator) {
    // Replaces the point set by SetUp(). The separator appears only where there is a decimal, so
    // 999 stays unchanged, and the very long last row has to follow it too.
    engine::Application::SetDecimalSeparatorOverride(',');
    EXPECT_EQ(CoinConverter::Convert(1999), "1,9K");
    EXPECT_EQ(CoinConverter::Convert(Pow10(21)), "1,0sk");
    EXPECT_EQ(CoinConverter::Convert(Pow10(100)), "10000000000000000000000000000000000,0uvg");
    EXPECT_EQ(CoinConverter::Convert(999), "999");
}

}  // namespace
}  // namespace game
