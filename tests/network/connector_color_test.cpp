/*
 * Pins the number, spelling and index of each line colour. One table drives the check from value
 * to name and index and back through the parser, while the other tests cover text and numbers that
 * match no colour.
 */
#include "game/network/connector_color.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct ColorCase {
    ConnectorColor color;
    int value;
    const char* name;
    int colorIndex;
};

// The index is the value plus one, as with Pink at 8 and 9.
constexpr ColorCase kColors[] = {
    {ConnectorColor::Green, 0, "Green", 1},       {ConnectorColor::Red, 1, "Red", 2},
    {ConnectorColor::Blue, 2, "Blue", 3},         {ConnectorColor::Orange, 3, "Orange", 4},
    {ConnectorColor::Purple, 4, "Purple", 5},     {ConnectorColor::Brown, 5, "Brown", 6},
    {ConnectorColor::Yellow, 6, "Yellow", 7},     {ConnectorColor::DarkBlue, 7, "DarkBlue", 8},
    {ConnectorColor::Pink, 8, "Pink", 9},         {ConnectorColor::DarkGreen, 9, "DarkGreen", 10},
};

TEST(ConnectorColorTest, ValuesNamesAndIndicesOfAllTenColours) {
    for (const auto& c : kColors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.color), c.value);
        EXPECT_EQ(ConnectorColorName(c.color), c.name);
        EXPECT_EQ(ConnectorColorIndex(c.color), c.colorIndex);
        const auto parsed = ParseConnectorColor(c.name);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.color);
    }
}

TEST(ConnectorColorTest, ParseRejectsAnythingButAnExactName) {
    // Case, spaces and digits all count: "0" is refused although Green has that value.
    for (const char* text : {"", "green", "GREEN", " Red", "Red ", "Dark Blue", "Grey", "0", "10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseConnectorColor(text).has_value());
    }
}

TEST(ConnectorColorTest, ValueOutsideTheTenColoursIsNamedByItsNumber) {
    EXPECT_EQ(ConnectorColorName(static_cast<ConnectorColor>(10)), "10");
    EXPECT_EQ(ConnectorColorName(static_cast<ConnectorColor>(-1)), "-1");
    // The fallback name "10" does not parse back, so naming and parsing are inverse only for the
    // ten colours.
    EXPECT_FALSE(ParseConnectorColor(ConnectorColorName(static_cast<ConnectorColor>(10))));
}

}  // namespace
}  // namespace game
