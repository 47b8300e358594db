// Application services: language names, dates, the clock, the random source, the log.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"

#include <filesystem>
#include <fstream>

using namespace engine;

// For Chinese the region decides between the two scripts, so zh_CN and zh_TW differ. The encoding
// after the dot and the modifier after the @ do not change the result. The plain "C" locale counts
// as English, and an unlisted language gives "Unknown" rather than an empty name.
TEST(Services, LocaleNamesBecomeLanguageNames) {
    struct Case { const char* locale; const char* name; };
    const Case cases[] = {
        {"de_DE.UTF-8", "German"},      {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"}, {"pt_BR", "Portuguese"},
        {"ja_JP.UTF-8", "Japanese"},    {"en_US.UTF-8", "English"},
        {"C", "English"},               {"C.UTF-8", "English"},
        {"xx_YY", "Unknown"},           {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::LanguageNameFromLocale(c.locale), c.name) << c.locale;
}

// Exact comparison of doubles works here because whole seconds of this size, about 62 billion for
// 1970, are represented without rounding.
TEST(Services, DatesCountSecondsFromYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).seconds, 0.0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).seconds, 86400.0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).seconds, 719162.0 * 86400.0);
    DateTime t = DateTime::FromCivil(2026, 12, 23, 10, 52, 7);
    EXPECT_EQ(t.ToText(), "2026-12-23 10:52:07");
    DateTime back;
    ASSERT_TRUE(DateTime::Parse(t.ToText(), back));
    EXPECT_EQ(back.seconds, t.seconds);
    // This text has the right shape but a month out of range, while the next one has the wrong
    // shape; both must be refused.
    EXPECT_FALSE(DateTime::Parse("2026-13-01 00:00:00", back));
    EXPECT_FALSE(DateTime::Parse("yesterday", back));
    // Leap day.
    EXPECT_EQ(DateTime::FromCivil(2024, 3, 1).seconds - DateTime::FromCivil(2024, 2, 28).seconds,
              2 * 86400.0);
}

// The clock is shared static state, so a test that freezes it has to unfreeze it before others
// read the time.
TEST(Services, TheClockCanBeFrozenAndMoved) {
    DateTime at = DateTime::FromCivil(2026, 1, 1, 12, 0, 0);
    Clock::Freeze(at);
    EXPECT_EQ(Clock::Now().seconds, at.seconds);
    // The step is given in seconds: 90 × 60 = 5400 moves 12:00 to 13:30.
    Clock::Advance(90 * 60);
    EXPECT_EQ(Clock::Now().ToText(), "2026-01-01 13:30:00");
    Clock::Unfreeze();
    EXPECT_GT(Clock::Now().seconds, DateTime::FromCivil(2020, 1, 1).seconds);
}

// The generator is shared, so its sequence depends on each draw since the last seed. Seeding again
// must restart it from the same first value.
TEST(Services, TheRandomSourceRepeatsUnderTheSameSeed) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
    // An empty range returns its bound instead of failing. Otherwise the upper bound is excluded,
    // so Range(3, 6) yields 3, 4 or 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }
}

// The log is global: it is cleared first to drop lines from earlier tests, and echo is turned back
// on at the end. Contains matches the level as well as the text, so "hello" is not found among the
// errors.
TEST(Services, TheLogKeepsLevels) {
    Log::Clear();
    Log::SetEcho(false);
    Log::Info("hello");
    Log::Error("Error open user DB");
    EXPECT_TRUE(Log::Contains("Error open user DB", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("hello", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("hello", LogLevel::Info));
    Log::SetEcho(true);
}

TEST(Services, ResourcesAreFoundByPathUnderTheContentRoot) {
    // The root is shared by the whole process, so the old value is kept and put back after the
    // checks.
    std::string saved = engine::Resources::Root();
    std::string root = (std::filesystem::temp_directory_path() / "boroughs-resources-test").string();
    std::filesystem::create_directories(root + "/Settings");
    { std::ofstream(root + "/Settings/GameSettings.json") << "{\"startCoins\": 5}"; }
    engine::Resources::SetRoot(root);
    EXPECT_EQ(engine::Resources::PathOf("Settings/GameSettings"), root + "/Settings/GameSettings.json");
    // The stream that wrote the file was a temporary, closed at the end of its statement, so the
    // full text is on disk by now. Resource paths carry no extension; ".json" is added during the
    // lookup.
    auto text = engine::Resources::LoadText("Settings/GameSettings");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\"startCoins\": 5}");
    EXPECT_FALSE(engine::Resources::LoadText("Settings/Missing").has_value());
    engine::Resources::SetRoot(saved);
    std::filesystem::remove_all(root);
}
