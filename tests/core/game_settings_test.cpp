/*
 * Checks how the game settings are parsed, refused, cached and shipped. The parsing tests start
 * from a minimal valid JSON document, change a field or two, and hand the text to
 * GameSettings::FromJson; the refusal table does the same with one defect per case and inspects
 * the error message. The Instance tests instead go through the resource root, which their fixture
 * points at a temporary folder or leaves on the shipped content. The settings instance, its load
 * count, the root and the log are shared by the whole process, so these tests reset what they
 * depend on.
 */
#include "game/core/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace game {
namespace {

using nlohmann::json;

// This is both the name handed to FromJson, which puts it in front of its error messages, and the
// path below the resource root that Instance() reads.
const std::string kFile = "Settings/GameSettings.json";

// The smallest settings text the game accepts: only the fields without a default.
json MinimalSettings() {
    json j;
    // The parser wants at least two levels, each greater than the one before, so this table cannot
    // be cut down much further.
    j["expirienceEconomics"]["experienceForLevels"] = {0, 100, 250};
    j["startRegionCost"] = 500;
    j["colors"] = json::array();
    // The count has to be exactly ten. The colours may be equal as far as the parser is concerned;
    // the shipped file is held to distinct ones in its own test.
    for (int i = 0; i < 10; ++i) j["colors"].push_back("#102030");
    return j;
}

// Returns the refusal message, or an empty text when the settings are accepted. Another exception
// type is not caught and fails the calling test.
std::string SettingsErrorOf(const std::string& text) {
    try {
        GameSettings::FromJson(text, kFile);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "";
}

TEST(GameSettingsParse, MissingOptionalFieldsKeepTheirDefaults) {
    GameSettings s = GameSettings::FromJson(MinimalSettings().dump(), kFile);
    GameSettings defaults;
    // These literals pin the defaults, so a changed default in the settings type has to be changed
    // here too. startRegionCost at the end is the exception: it has no default and comes from the
    // minimal document.
    EXPECT_EQ(s.startCoins, 50);
    EXPECT_EQ(s.newGamePlusCoins, 150);
    EXPECT_FLOAT_EQ(s.costs.baseRoadCost, 11);
    EXPECT_DOUBLE_EQ(s.goldEconomics.trainIncomeCoefficient, 0.04);
    EXPECT_FLOAT_EQ(s.expirienceEconomics.coinsBonus, 15.3f);
    EXPECT_EQ(s.expirienceEconomics.maxLevel, 100);
    EXPECT_FLOAT_EQ(s.expirienceEconomics.experienceSlowdown, 0.9942f);
    EXPECT_EQ(s.regionCostMul, 2);
    EXPECT_EQ(s.roadCostMul, 2);
    EXPECT_EQ(s.firstArea, AreaName::Manhattan);
    EXPECT_FLOAT_EQ(s.RailsMaskingParametres.railMaskScale, 0.7f);
    EXPECT_FLOAT_EQ(s.BoosterParametres.expBoosterEffectIncreaseValue, 5);
    EXPECT_FLOAT_EQ(s.rateUsTime, 360);
    EXPECT_FALSE(s.offTutorial);
    EXPECT_TRUE(s.countriesCost.empty());
    EXPECT_TRUE(s.termsUrl.empty());
    EXPECT_EQ(s.regionOpenOrder, defaults.regionOpenOrder);
    EXPECT_EQ(s.startRegionCost, 500);
}

TEST(GameSettingsParse, ReadsNestedValuesColoursAreasAndMaterials) {
    json j = MinimalSettings();
    j["costs"]["baseRoadCost"] = 7.5;
    j["firstArea"] = "Queens";
    // The eight-digit form carries alpha in its last pair: 80 hex is 128, hence 128 / 255. The
    // six-digit form below gets alpha 1, and its lower-case digits are accepted.
    j["colors"][2] = "#FF000080";
    j["colors"][3] = "#00ff00";
    j["regionLockMaterial"] = {{"name", "RegionLock"}, {"tint", "#808080"}, {"grey", true}};
    j["RailsMaskingParametres"]["railMaskSprite"] = {{"name", "RailMask"}};
    // A braced list whose elements are all pairs starting with a string becomes a JSON object;
    // other lists become arrays. The outer braces here therefore make an array of two objects.
    j["countriesCost"] = {{{"name", "Bronx"}, {"cost", 3}}, {{"name", "Staten"}, {"cost", 4}}};
    j["termsUrl"] = "https://metroboroughs.example/terms";
    j["startRegionCost"] = 9000000000LL;  // past 32 bits

    GameSettings s = GameSettings::FromJson(j.dump(), kFile);
    EXPECT_FLOAT_EQ(s.costs.baseRoadCost, 7.5f);
    EXPECT_EQ(s.firstArea, AreaName::Queens);
    EXPECT_EQ(s.colors[2], engine::Color(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(s.colors[3], engine::Color(0, 1, 0, 1));
    EXPECT_EQ(s.regionLockMaterial.name, "RegionLock");
    EXPECT_TRUE(s.regionLockMaterial.grey);
    EXPECT_FLOAT_EQ(s.regionLockMaterial.tint.r, 128 / 255.f);
    EXPECT_EQ(s.RailsMaskingParametres.railMaskSprite.name, "RailMask");
    EXPECT_EQ(s.termsUrl, "https://metroboroughs.example/terms");
    EXPECT_EQ(s.startRegionCost, 9000000000L);
    EXPECT_EQ(s.GetCountryCost(AreaName::Bronx), 3);
    EXPECT_EQ(s.GetCountryCost(AreaName::Staten), 4);
    EXPECT_EQ(s.GetCountryCost(AreaName::Queens), 0) << "an unlisted area is free";
}

TEST(GameSettingsParse, FirstMatchingCountryEntryWins) {
    GameSettings s;
    // Filled in directly, without the parser, so this covers the lookup alone: the search stops at
    // the first Bronx entry and returns 2, not 9.
    s.countriesCost = {{AreaName::Bronx, 2}, {AreaName::Bronx, 9}};
    EXPECT_EQ(s.GetCountryCost(AreaName::Bronx), 2);
    EXPECT_EQ(s.GetCountryCost(AreaName::Manhattan), 0);
}

// One way to break the minimal settings. `spoil` edits the valid document in place, and the
// resulting message must contain both the quoted path in `field` and the fragment in `problem`.
struct BadSettingsCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* field;  // the field the message must name
    const char* problem;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// output instead of the raw bytes of the struct. It has to stay in the namespace of
// BadSettingsCase.
void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name; }

class GameSettingsRefusal : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(GameSettingsRefusal, NamesFileAndField) {
    json j = MinimalSettings();
    // Each parameter gets its own fresh document, so a case cannot be affected by the damage done
    // in another.
    GetParam().spoil(j);
    std::string message = SettingsErrorOf(j.dump());
    ASSERT_FALSE(message.empty()) << "accepted";
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(message.rfind(kFile + ": ", 0), 0u) << message;
    // The quotes make the path exact at both ends: 'costs' does not match a message about
    // 'costs.baseRoadCost'.
    EXPECT_NE(message.find(std::string("'") + GetParam().field + "'"), std::string::npos)
        << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
}

// The lambda at the end turns the case name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores. Paths use dots for nested fields and zero-based
// indexes for lists. In IntOverflow the value 1LL << 40 is 1,099,511,627,776, too large for a
// 32-bit field.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingsRefusal,
    ::testing::Values(
        BadSettingsCase{"RoadCostText", [](json& j) { j["costs"]["baseRoadCost"] = "11"; },
                        "costs.baseRoadCost", "must be a number"},
        BadSettingsCase{"CostsNotObject", [](json& j) { j["costs"] = 11; }, "costs",
                        "must be an object"},
        BadSettingsCase{"IntegerWithFraction", [](json& j) { j["regionCostMul"] = 2.5; },
                        "regionCostMul", "must be an integer"},
        BadSettingsCase{"IntOverflow", [](json& j) { j["boosterStartCost"] = 1LL << 40; },
                        "boosterStartCost", "out of range"},
        BadSettingsCase{"BoolAsNumber", [](json& j) { j["offTutorial"] = 1; }, "offTutorial",
                        "true or false"},
        BadSettingsCase{"StringAsNumber", [](json& j) { j["termsUrl"] = 3; }, "termsUrl",
                        "must be a string"},
        BadSettingsCase{"UnknownArea", [](json& j) { j["firstArea"] = "Harlem"; }, "firstArea",
                        "unknown area"},
        BadSettingsCase{"NoStartRegionCost", [](json& j) { j.erase("startRegionCost"); },
                        "startRegionCost", "is required"},
        BadSettingsCase{"ZeroStartRegionCost", [](json& j) { j["startRegionCost"] = 0; },
                        "startRegionCost", "out of range"},
        BadSettingsCase{"NoColours", [](json& j) { j.erase("colors"); }, "colors",
                        "is required"},
        BadSettingsCase{"NineColours", [](json& j) { j["colors"].erase(0); }, "colors",
                        "exactly 10"},
        BadSettingsCase{"ElevenColours", [](json& j) { j["colors"].push_back("#000000"); },
                        "colors", "exactly 10"},
        BadSettingsCase{"BadColourText", [](json& j) { j["colors"][4] = "#12345"; },
                        "colors[4]", "colour"},
        BadSettingsCase{"ColourNotHex", [](json& j) { j["colors"][0] = "#GG0000"; },
                        "colors[0]", "colour"},
        BadSettingsCase{"BadMaterialTint",
                        [](json& j) { j["regionOpenMaterial"] = {{"tint", "white"}}; },
                        "regionOpenMaterial.tint", "colour"},
        BadSettingsCase{"NoLevelTable",
                        [](json& j) { j["expirienceEconomics"].erase("experienceForLevels"); },
                        "expirienceEconomics.experienceForLevels", "is required"},
        BadSettingsCase{"NoExperienceBlock", [](json& j) { j.erase("expirienceEconomics"); },
                        "expirienceEconomics", "is required"},
        BadSettingsCase{"OneLevel",
                        [](json& j) { j["expirienceEconomics"]["experienceForLevels"] = {0}; },
                        "expirienceEconomics.experienceForLevels", "at least two"},
        BadSettingsCase{"LevelNotNumber",
                        [](json& j) { j["expirienceEconomics"]["experienceForLevels"][1] = "x"; },
                        "expirienceEconomics.experienceForLevels[1]", "must be a number"},
        BadSettingsCase{"LevelTableFalls",
                        [](json& j) {
                            // Equal neighbours are refused as well as falling ones. The error
                            // names index 2, the later entry of the offending pair.
                            j["expirienceEconomics"]["experienceForLevels"] = {0, 100, 100};
                        },
                        "expirienceEconomics.experienceForLevels[2]", "greater"},
        BadSettingsCase{"CountryCostNoName",
                        [](json& j) { j["countriesCost"] = {{{"cost", 2}}}; },
                        "countriesCost[0].name", "is required"},
        BadSettingsCase{"CountryCostBadName",
                        [](json& j) {
                            // The first entry is valid, so the index 1 in the expected path shows
                            // that the parser reports the position of the bad entry and not just
                            // the list.
                            j["countriesCost"] = {{{"name", "Bronx"}, {"cost", 2}},
                                                  {{"name", "Jersey"}, {"cost", 2}}};
                        },
                        "countriesCost[1].name", "unknown area"},
        BadSettingsCase{"CountryCostNegative",
                        [](json& j) {
                            j["countriesCost"] = {{{"name", "Bronx"}, {"cost", -1}}};
                        },
                        "countriesCost[0].cost", "out of range"},
        BadSettingsCase{"CountryCostNotArray", [](json& j) { j["countriesCost"] = "Bronx"; },
                        "countriesCost", "must be an array"},
        BadSettingsCase{"ZeroRoadGrowth", [](json& j) { j["roadCostMul"] = 0; }, "roadCostMul",
                        "at least 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameSettingsParse, NotJsonOrNotAnObjectIsRefusedWithTheFileName) {
    // The samples include text that is cut off as well as valid JSON with the wrong top-level
    // type, a list and a number. An accepted sample would give an empty message and fail the
    // prefix check too.
    for (const char* text : {"", "{ \"startRegionCost\": ", "[1, 2]", "42", "not json"}) {
        std::string message = SettingsErrorOf(text);
        EXPECT_EQ(message.rfind(kFile + ": ", 0), 0u) << "for '" << text << "': " << message;
    }
}

TEST(GameSettingsParse, UnknownFieldIsWarnedAboutNotFatal) {
    // The log is shared between tests, so it is emptied first; an older warning could otherwise
    // satisfy the check.
    engine::Log::Clear();
    json j = MinimalSettings();
    // A misspelt key. The value 12 is ignored, baseRoadCost keeps its default of 11, and the
    // warning gives the full path of the unknown key.
    j["costs"]["baseRoadCots"] = 12;
    GameSettings s = GameSettings::FromJson(j.dump(), kFile);
    EXPECT_FLOAT_EQ(s.costs.baseRoadCost, 11);
    EXPECT_TRUE(engine::Log::Contains("costs.baseRoadCots", engine::LogLevel::Warning));
}

TEST(AreaNames, RoundTripAndRefuseUnknown) {
    // Relies on the area values running from 0 to kAreaCount - 1 without gaps. A new area needs a
    // text that parses back to the same value.
    for (int i = 0; i < kAreaCount; ++i) {
        AreaName parsed;
        ASSERT_TRUE(ParseAreaName(AreaNameText(static_cast<AreaName>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    EXPECT_STREQ(AreaNameText(AreaName::Brooklin), "Brooklin");
    EXPECT_STREQ(AreaNameText(AreaName::Bronx), "Bronx");
    AreaName out = AreaName::Queens;
    // Matching is case-sensitive, and a failed parse leaves the output argument as it was, which
    // the Queens check below confirms.
    EXPECT_FALSE(ParseAreaName("bronx", out));
    EXPECT_FALSE(ParseAreaName("", out));
    EXPECT_EQ(out, AreaName::Queens);
}

// Instance() reads through the resource root; each test restores the shipped one.
class GameSettingsInstance : public ::testing::Test {
protected:
    // Drops settings cached by an earlier test and brings the load count back to zero, so the
    // counts checked below belong to one test.
    void SetUp() override {
        _root = engine::Resources::Root();
        GameSettings::Reset();
    }
    // The cached settings are dropped along with the temporary root, so the next caller of
    // Instance() loads from the restored root.
    void TearDown() override {
        engine::Resources::SetRoot(_root);
        GameSettings::Reset();
        if (!_tmp.empty()) std::filesystem::remove_all(_tmp);
    }
    // Puts the text in a folder named after the running test and moves the resource root there. It
    // does not drop settings already cached, so it must come before the test's first Instance()
    // call.
    void UseContent(const std::string& settingsText) {
        _tmp = std::filesystem::temp_directory_path() /
               ("boroughs-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_tmp / "Settings");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the root points at it.
        std::ofstream(_tmp / "Settings" / "GameSettings.json") << settingsText;
        engine::Resources::SetRoot(_tmp.string());
    }
    std::string _root;
    std::filesystem::path _tmp;
};

TEST_F(GameSettingsInstance, LoadsTheResourceOnce) {
    json j = MinimalSettings();
    j["startCoins"] = 77;
    UseContent(j.dump());
    const GameSettings& first = GameSettings::Instance();
    const GameSettings& second = GameSettings::Instance();
    // Equal addresses show that the second call returned the same object and not an equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.startCoins, 77);
    EXPECT_EQ(GameSettings::LoadCount(), 1);
}

TEST_F(GameSettingsInstance, OverrideReplacesAndResetReloads) {
    GameSettings custom;
    custom.startRegionCost = 123;
    GameSettings::Override(custom);
    EXPECT_EQ(GameSettings::Instance().startRegionCost, 123);
    // Override puts the settings in place without reading the resource, so it does not count as a
    // load.
    EXPECT_EQ(GameSettings::LoadCount(), 0);

    GameSettings::Reset();
    EXPECT_NE(GameSettings::Instance().startRegionCost, 123);  // the shipped file
    EXPECT_EQ(GameSettings::LoadCount(), 1);
}

TEST_F(GameSettingsInstance, BrokenOrMissingFileThrowsAndIsLogged) {
    engine::Log::Clear();
    UseContent("{ \"colors\": 3 ");
    EXPECT_THROW(GameSettings::Instance(), SettingsError);
    EXPECT_TRUE(engine::Log::Contains(kFile, engine::LogLevel::Error));

    // The root still points at the temporary folder, so the next call finds no file there. It does
    // try again: the failure above left nothing cached.
    std::filesystem::remove(_tmp / "Settings" / "GameSettings.json");
    try {
        GameSettings::Instance();
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
    // Failed attempts count too: one for the malformed text and one for the missing file.
    EXPECT_EQ(GameSettings::LoadCount(), 2) << "a failed load is tried again";
}

// The shipped content must load and give a playable economy.
TEST_F(GameSettingsInstance, ShippedSettingsLoadAndFitTheGame) {
    engine::Log::Clear();
    const GameSettings& s = GameSettings::Instance();
    EXPECT_FALSE(engine::Log::Contains("unknown field")) << "a shipped key has a typo";
    ASSERT_EQ(s.colors.size(), 10u);
    // Compares each unordered pair once, 45 pairs for ten colours, because two equal colours would
    // make lines look alike.
    for (size_t i = 0; i < s.colors.size(); ++i)
        for (size_t k = i + 1; k < s.colors.size(); ++k)
            EXPECT_NE(s.colors[i], s.colors[k]) << "line colours " << i << " and " << k;

    const auto& table = s.expirienceEconomics.experienceForLevels;
    ASSERT_GE(table.size(), 100u);
    EXPECT_GE(table.size(), static_cast<size_t>(s.expirienceEconomics.maxLevel));
    EXPECT_EQ(table[0], 0.f);
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_GT(table[i], table[i - 1]) << "level " << i;
        // Smooth: no level is more than three times or less than 1.5 times the one before.
        if (i >= 2) {
            // The ratio checks begin at index 2 because table[0] is 0 and cannot serve as a
            // divisor. After 100, for example, the next entry must lie strictly between 150 and
            // 300.
            EXPECT_LT(table[i] / table[i - 1], 3.0f) << "level " << i;
            EXPECT_GT(table[i] / table[i - 1], 1.5f) << "level " << i;
        }
    }
    EXPECT_GT(s.startRegionCost, 0);
    EXPECT_EQ(s.GetCountryCost(s.firstArea), 0) << "the first area is owned from the start";
    // These four must have a price, while the first area must cost 0. Making one of them the
    // shipped firstArea would therefore contradict the check above, and this list would have to
    // change with it.
    for (AreaName a : {AreaName::Brooklin, AreaName::Queens, AreaName::Staten, AreaName::Bronx})
        EXPECT_GT(s.GetCountryCost(a), 0) << AreaNameText(a);
    EXPECT_EQ(s.termsUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(s.privacyUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(s.agreementUrl.rfind("https://", 0), 0u);
    EXPECT_NE(s.emailAddress.find('@'), std::string::npos);
}

}  // namespace
}  // namespace game
