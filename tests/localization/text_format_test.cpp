/*
 * Runs FormatText and PlaceholderIndices over short strings, checking the filled text, the indices
 * found and whether an index without a value is logged.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/localization/text_format.h"

namespace game {
namespace {

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
    bool warns;
};

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, FillsPlaceholders) {
    const auto& c = GetParam();
    // Clears warnings left by earlier cases, which would break the ones that expect none.
    engine::Log::Clear();
    EXPECT_EQ(FormatText(c.format, c.args), c.expected);
    EXPECT_EQ(engine::Log::Contains("placeholder without a value", engine::LogLevel::Warning), c.warns);
}

// A doubled brace stands for one literal brace, so "{{0}}" becomes "{0}". An index without an
// argument stays in the text and warns, while a lone or unclosed brace is plain text and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextTest,
    ::testing::Values(FormatCase{"Level {0}", {"3"}, "Level 3", false},
                      FormatCase{"{1} before {0}", {"a", "b"}, "b before a", false},
                      FormatCase{"{0}{0}", {"x"}, "xx", false},
                      FormatCase{"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten", false},
                      FormatCase{"{{0}} is {0}", {"v"}, "{0} is v", false},
                      FormatCase{"brace { alone }", {}, "brace { alone }", false},
                      FormatCase{"{2} missing", {"a"}, "{2} missing", true},
                      FormatCase{"{0", {"a"}, "{0", false},
                      FormatCase{"сохранено в: {0}", {"/tmp/ü"}, "сохранено в: /tmp/ü", false}));

TEST(PlaceholderIndicesTest, FindsOnlyRealPlaceholders) {
    EXPECT_EQ(PlaceholderIndices("{0}{1} {2}{0}"), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(PlaceholderIndices("{{0}} {x} {"), std::set<int>{});
    // Read from the left, this is an escaped brace, the placeholder {0} and another escaped brace.
    EXPECT_EQ(PlaceholderIndices("{{{0}}}"), std::set<int>{0});
}

}  // namespace
}  // namespace game
