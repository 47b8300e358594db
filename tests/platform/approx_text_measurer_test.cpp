// The font-free measurer: what UI layout falls back to when no font backend runs.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"

TEST(ApproxTextMeasurer, CountsCodePointsNotBytesAndWidensCjk) {
    engine::ApproxTextMeasurer m;
    const float latin = m.Measure("ab", 20, false, "English").x;
    EXPECT_GT(latin, 0);
    // Two code points each, whatever their byte length.
    EXPECT_FLOAT_EQ(m.Measure("éü", 20, false, "German").x, latin);
    EXPECT_FLOAT_EQ(m.Measure("Яж", 20, false, "Russian").x, latin);
    // Ideographs, kana and Hangul are a full em wide.
    EXPECT_FLOAT_EQ(m.Measure("設定", 20, false, "Japanese").x, 40);
    EXPECT_FLOAT_EQ(m.Measure("설정", 20, false, "Korean").x, 40);
    // Thai marks above and below and Vietnamese combining accents add no width.
    EXPECT_FLOAT_EQ(m.Measure("ตั้", 20, false, "Thai").x, m.Measure("ต", 20, false, "Thai").x);
    EXPECT_FLOAT_EQ(m.Measure("a\u0300", 20, false, "Vietnamese").x, m.Measure("a", 20, false, "Vietnamese").x);
    // Scales with the size, bold is wider, empty text takes no room.
    EXPECT_FLOAT_EQ(m.Measure("ab", 40, false, "English").x, 2 * latin);
    EXPECT_GT(m.Measure("ab", 20, true, "English").x, latin);
    EXPECT_EQ(m.Measure("", 20, false, "English").x, 0);
    EXPECT_GT(m.Measure("ab", 20, false, "English").y, 20);
    // Each byte of a cut-off sequence counts as one replacement character; nothing is
    // read past the end.
    EXPECT_FLOAT_EQ(m.Measure("a\xE3\x81", 20, false, "English").x, 1.5f * latin);
}
