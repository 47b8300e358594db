/*
 * Checks the text form in which single values are stored: Encode turns a typed value into text,
 * and Decode reads it back into a variable passed by reference and returns whether the text was
 * acceptable. The tests fix the exact text per type, then show that it does not depend on the
 * device's number format and that floating-point values survive the round trip bit for bit in
 * value and sign. The last ones cover the spellings that are accepted and the texts that are
 * refused. The locale test changes process-wide state and puts it back at its end.
 */
#include "game/persistence/db_value.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

using game::Coins;
using game::DBValue;
using game::Guarded;

namespace {

TEST(DBValue, WritesTheStoredTextOfEachType) {
    EXPECT_EQ(DBValue<bool>::Encode(true), "True");
    EXPECT_EQ(DBValue<bool>::Encode(false), "False");
    EXPECT_EQ(DBValue<int>::Encode(-42), "-42");
    // This is 2^53 + 1, which a double cannot hold; a detour through one would end in 992.
    EXPECT_EQ(DBValue<int64_t>::Encode(int64_t{9007199254740993}), "9007199254740993");
    // The shortest text that still reads back as the same float, not the 0.100000001 of a fixed
    // nine digits.
    EXPECT_EQ(DBValue<float>::Encode(0.1f), "0.1");
    EXPECT_EQ(DBValue<double>::Encode(1234.5), "1234.5");
    EXPECT_EQ(DBValue<double>::Encode(1e300), "1e+300");
    EXPECT_EQ(DBValue<engine::DateTime>::Encode(engine::DateTime{}), "0");
    // 10^30 is far beyond 64 bits, so coins are written digit by digit in full, without an
    // exponent.
    EXPECT_EQ(DBValue<Coins>::Encode(Coins::Pow(10, 30)), "1000000000000000000000000000000");
    EXPECT_EQ(DBValue<Guarded<int>>::Encode(Guarded<int>(-1)), "-1");
    EXPECT_EQ(DBValue<Guarded<double>>::Encode(Guarded<double>(2.5)), "2.5");
}

// A device number format with "," as decimal point and "." grouping.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a stream using this facet
    // prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(DBValue, NumbersIgnoreTheDeviceLocale) {
    // The locale takes ownership of the facet, so it is not deleted here. The call returns the
    // former global locale, which is put back at the end.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(DBValue<double>::Encode(1234567.5), "1234567.5");
    EXPECT_EQ(DBValue<float>::Encode(0.5f), "0.5");
    EXPECT_EQ(DBValue<int>::Encode(1234567), "1234567");
    double d = 0;
    EXPECT_TRUE(DBValue<double>::Decode("0.25", d));
    EXPECT_EQ(d, 0.25);
    // Even while the comma is the device's decimal point, a stored text with a comma is refused.
    EXPECT_FALSE(DBValue<double>::Decode("0,25", d));
    // The C library's locale as well, when the machine has a comma-decimal one.
    std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
        // A null result means that the locale is not installed. The first one found is enough, and
        // on a machine with none of them this part checks nothing.
        if (!std::setlocale(LC_NUMERIC, name)) continue;
        EXPECT_EQ(DBValue<double>::Encode(0.5), "0.5") << name;
        EXPECT_TRUE(DBValue<double>::Decode("0.75", d) && d == 0.75) << name;
        break;
    }
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(previous);
}

TEST(DBValue, FloatsAndDoublesReadBackExactly) {
    // The list goes to the edges: negative zero, the smallest subnormal and the largest finite
    // double.
    const double doubles[] = {0.1, -0.0, 1.0 / 3.0, 6.02214076e23, 5e-324,
                              std::numeric_limits<double>::max(), 63871286400.123};
    for (double v : doubles) {
        // Starts at 1, which is not in the list, so a Decode that reports success without writing
        // is caught.
        double back = 1;
        ASSERT_TRUE(DBValue<double>::Decode(DBValue<double>::Encode(v), back)) << v;
        // -0.0 == 0.0 holds, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
    // 16777217 is 2^24 + 1 and already becomes 16777216 as a float literal; the round trip has to
    // keep that stored value.
    const float floats[] = {0.1f, 3.4028235e38f, 1e-45f, -7.25f, 16777217.0f};
    for (float v : floats) {
        float back = 1;
        ASSERT_TRUE(DBValue<float>::Decode(DBValue<float>::Encode(v), back)) << v;
        EXPECT_EQ(back, v);
    }
}

TEST(DBValue, ReadsStoredTexts) {
    bool b = false;
    for (const char* t : {"True", "true", "TRUE", "tRuE"}) {
        // Reset for each spelling, so that an earlier success cannot stand in for a later one.
        b = false;
        EXPECT_TRUE(DBValue<bool>::Decode(t, b) && b) << t;
    }
    EXPECT_TRUE(DBValue<bool>::Decode("false", b) && !b);
    int i = 0;
    EXPECT_TRUE(DBValue<int>::Decode("-17", i));
    EXPECT_EQ(i, -17);
    double d = 0;
    EXPECT_TRUE(DBValue<double>::Decode("1.5E+3", d));
    EXPECT_EQ(d, 1500.0);
    engine::DateTime when;
    // Times are stored as seconds from the default DateTime, 1 January of year 1: 86400 seconds
    // make one day, hence 2 January.
    EXPECT_TRUE(DBValue<engine::DateTime>::Decode("86400", when));
    EXPECT_EQ(when, engine::DateTime::FromCivil(1, 1, 2));
    Coins c;
    EXPECT_TRUE(DBValue<Coins>::Decode("-123456789012345678901234567890", c));
    EXPECT_EQ(c.ToString(), "-123456789012345678901234567890");
    Guarded<int> g;
    EXPECT_TRUE(DBValue<Guarded<int>>::Decode("12", g));
    EXPECT_EQ(static_cast<int>(g), 12);
}

TEST(DBValue, RefusesTextThatIsNotItsType) {
    struct Case { const char* type; const char* text; bool ok; };
    // Covers empty text, spaces before or after, trailing letters, a lone minus sign, numbers too
    // large for the type (99999999999 exceeds an int's 2147483647), and nan and infinity in
    // several spellings.
    const Case cases[] = {
        {"bool", "yes", false},   {"bool", "", false},      {"bool", "True ", false},
        {"int", "", false},       {"int", "12abc", false},  {"int", "1.5", false},
        {"int", "99999999999", false}, {"int", " 1", false}, {"int", "-", false},
        {"double", "1,5", false}, {"double", "abc", false}, {"double", "", false},
        {"float", "1e999", false}, {"coins", "12.0", false}, {"coins", "", false},
        {"coins", "1e5", false},  {"guarded int", "x", false},
        {"double", "nan", false}, {"double", "-inf", false}, {"double", "infinity", false},
        {"float", "NaN", false},  {"float", "inf", false},
    };
    for (const Case& c : cases) {
        std::string type = c.type;
        bool ok;
        // Fresh variables for every row; the 7s are marks that a refused Decode must leave in
        // place.
        bool b = false; int i = 7; double d = 7; float f = 7; Coins k; Guarded<int> g;
        if (type == "bool") ok = DBValue<bool>::Decode(c.text, b);
        else if (type == "int") ok = DBValue<int>::Decode(c.text, i);
        else if (type == "double") ok = DBValue<double>::Decode(c.text, d);
        else if (type == "float") ok = DBValue<float>::Decode(c.text, f);
        else if (type == "coins") ok = DBValue<Coins>::Decode(c.text, k);
        else ok = DBValue<Guarded<int>>::Decode(c.text, g);
        EXPECT_EQ(ok, c.ok) << type << " '" << c.text << "'";
        // A refused text leaves the value as it was.
        EXPECT_EQ(i, 7);
        EXPECT_EQ(d, 7);
    }
}

}  // namespace
