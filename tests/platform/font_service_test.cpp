// Fonts per language: every glyph of every script found, drawn with ink, measured as
// drawn, and the CJK collection opened at the face of each language.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/utf8.h"
#include "platform/font_service.h"
#include "platform/headless/headless_platform.h"

using platform::FontService;

namespace {

struct Sample {
    const char* language;
    const char* text;
};

const Sample kSamples[] = {
    {"English", "Settings"},       {"Japanese", "設定"},          {"ChineseSimplified", "设置"},
    {"ChineseTraditional", "設置"}, {"Korean", "설정"},             {"Thai", "ตั้งค่า 123"},
    {"Vietnamese", "Cài đặt"},     {"Russian", "Настройки"},      {"German", "Größe ändern"},
    {"Turkish", "Ayarlar İşğ"},    {"Polish", "Ustawienia żółć"},
};

// Pixels of the surface whose alpha shows ink.
int Ink(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) n += (row[x] >> 24) > 128;
    }
    return n;
}

class FontServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontService(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontService* fonts;
};
FontService* FontServiceTest::fonts = nullptr;

}  // namespace

TEST_F(FontServiceTest, EveryLanguageSampleIsCoveredMeasuredAndInked) {
    ASSERT_TRUE(fonts->Ok());
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.language);
        std::vector<char32_t> missing = fonts->Missing(s.text, s.language);
        EXPECT_TRUE(missing.empty()) << "first missing U+" << std::hex
                                     << (missing.empty() ? 0u : unsigned(missing[0]));
        engine::Vec2 size = fonts->Measure(s.text, 32, false, s.language);
        EXPECT_GT(size.x, 20);
        EXPECT_GT(size.y, 30);
        SDL_Surface* surf = fonts->RenderWhite(s.text, 32, false, s.language);
        ASSERT_NE(surf, nullptr);
        // Measured exactly as drawn, so layout and drawing agree.
        EXPECT_EQ(surf->w, static_cast<int>(size.x));
        EXPECT_EQ(surf->h, static_cast<int>(size.y));
        EXPECT_GT(Ink(surf), 40) << "no ink";
        SDL_FreeSurface(surf);
        SDL_Surface* bold = fonts->RenderWhite(s.text, 32, true, s.language);
        ASSERT_NE(bold, nullptr);
        EXPECT_GT(Ink(bold), 40);
        SDL_FreeSurface(bold);
    }
}

TEST_F(FontServiceTest, RunsFollowGlyphCoverage) {
    // Loma holds Thai and Latin digits: one run, one baseline.
    auto thai = fonts->SplitRuns("ตั้งค่า 123", 32, false, "Thai");
    ASSERT_EQ(thai.size(), 1u);
    EXPECT_EQ(thai[0].text, "ตั้งค่า 123");
    // An English line with a Japanese word falls back to the CJK face and back again.
    auto mixed = fonts->SplitRuns("Play 日本語 now", 32, false, "English");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[1].text.rfind("日本語", 0), 0u);  // a space between may go either way
    EXPECT_NE(mixed[0].face, mixed[1].face);
    EXPECT_EQ(mixed[0].face, mixed[2].face);
    EXPECT_TRUE(fonts->Missing("Play 日本語 now ตั้ง", "English").empty());
    // Nothing is dropped or duplicated when splitting.
    std::string joined;
    for (auto& r : mixed) joined += r.text;
    EXPECT_EQ(joined, "Play 日本語 now");
}

TEST_F(FontServiceTest, CjkLanguagesOpenTheirOwnFaceOfTheCollection) {
    const auto& ja = fonts->Chain("Japanese", false);
    const auto& ko = fonts->Chain("Korean", false);
    const auto& sc = fonts->Chain("ChineseSimplified", false);
    const auto& tc = fonts->Chain("ChineseTraditional", false);
    ASSERT_FALSE(ja.empty());
    ASSERT_FALSE(ko.empty());
    ASSERT_FALSE(sc.empty());
    ASSERT_FALSE(tc.empty());
    EXPECT_EQ(ja[0].file, ko[0].file) << "expected one CJK collection";
    std::set<int> indexes = {ja[0].index, ko[0].index, sc[0].index, tc[0].index};
    EXPECT_EQ(indexes.size(), 4u);
    platform::FontFace face;
    ASSERT_TRUE(platform::MatchFont("sans-serif:lang=ko", face));
    ASSERT_TRUE(platform::MatchFont("sans-serif:lang=ja", face));

    // The same ideograph has a different form in Japanese and Simplified Chinese.
    SDL_Surface* a = fonts->RenderWhite("直", 48, false, "Japanese");
    SDL_Surface* b = fonts->RenderWhite("直", 48, false, "ChineseSimplified");
    ASSERT_TRUE(a && b);
    bool differ = a->w != b->w || a->h != b->h;
    for (int y = 0; !differ && y < a->h; ++y)
        differ = memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0;
    EXPECT_TRUE(differ);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(FontServiceTest, MeasureGrowsWithTextAndSize) {
    engine::Vec2 one = fonts->Measure("1", 32, false, "English");
    engine::Vec2 many = fonts->Measure("1234567", 32, false, "English");
    engine::Vec2 big = fonts->Measure("1234567", 64, false, "English");
    EXPECT_GT(many.x, one.x * 5);
    EXPECT_NEAR(big.x, many.x * 2, many.x * 0.1f);
    EXPECT_GT(fonts->Measure("Settings", 32, true, "English").x,
              fonts->Measure("Settings", 32, false, "English").x);
    EXPECT_EQ(fonts->Measure("", 32, false, "English").x, 0);
}
