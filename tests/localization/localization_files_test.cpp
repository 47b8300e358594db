// The shipped language files: each one is a JSON array of {"id", "text"} objects with
// the same ids as English, no duplicates, no blank texts and the same {n} placeholders
// as the English text of the id.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/resources.h"
#include "game/localization/locale_service.h"
#include "game/localization/text_format.h"
#include "locale_fixture.h"

namespace game::testing {
namespace {

// The folder is a compile-time macro, so these tests read the shipped files and not the temporary
// ones of LocaleFixture.
const std::string kContent = LOCALIZATION_CONTENT_DIR;

struct LanguageFile {
    std::map<std::string, std::string> texts;
    // Faults are collected here instead of being asserted while reading, so each caller decides
    // how to report them.
    std::vector<std::string> problems;
};

// Reads the file without LocaleService, because the service skips odd elements and falls back to
// English, which would hide the very faults these tests look for.
LanguageFile ReadShipped(const std::string& code) {
    LanguageFile file;
    const std::string path = kContent + "/Localization/text_" + code + ".json";
    std::ifstream in(path);
    if (!in) {
        file.problems.push_back(path + " is missing");
        return file;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns parse exceptions off. Broken input gives a discarded value, which
    // the next check catches.
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        file.problems.push_back(path + " is not a JSON array");
        return file;
    }
    for (const auto& el : doc) {
        // The order matters: `el` is const, and operator[] on a const object must not be given a
        // key it lacks, so contains is asked first. The string checks keep the conversions below
        // from throwing.
        if (!el.is_object() || !el.contains("id") || !el["id"].is_string() || !el.contains("text") ||
            !el["text"].is_string()) {
            file.problems.push_back(path + ": element without string id and text: " + el.dump());
            continue;
        }
        std::string id = el["id"];
        std::string text = el["text"];
        // A blank text is noted but still stored, so its id is not reported as missing as well.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            file.problems.push_back(path + ": blank text for " + id);
        // emplace leaves the first text in place when an id repeats and returns false in `second`,
        // which marks the duplicate.
        if (!file.texts.emplace(id, text).second) file.problems.push_back(path + ": duplicate id " + id);
    }
    return file;
}

class ShippedLanguageFile : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(ShippedLanguageFile, MatchesEnglishIdsAndPlaceholders) {
    const auto& [name, code] = GetParam();
    LanguageFile english = ReadShipped("EN");
    LanguageFile file = ReadShipped(code);
    // Without a sound English file the comparisons below mean nothing, so the test stops here. The
    // message after << is evaluated on failure only, so front() is not called on an empty list.
    ASSERT_TRUE(english.problems.empty()) << english.problems.front();
    // These failures do not end the test, so missing ids and wrong placeholders are listed in the
    // same run.
    for (const auto& p : file.problems) ADD_FAILURE() << p;

    for (const auto& [id, text] : english.texts) {
        auto it = file.texts.find(id);
        if (it == file.texts.end()) {
            ADD_FAILURE() << name << " lacks " << id;
            continue;
        }
        // Sets of indices are compared, so a translation may reorder or repeat placeholders: "{1}
        // {0}" matches "{0} {1}", but leaving out {1} fails.
        EXPECT_EQ(PlaceholderIndices(it->second), PlaceholderIndices(text))
            << name << " " << id << ": \"" << it->second << "\"";
    }
    for (const auto& [id, text] : file.texts)
        EXPECT_TRUE(english.texts.count(id)) << name << " has an id English lacks: " << id;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLanguageFile,
                         ::testing::ValuesIn(LocaleService::SupportedLanguages()),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so other
                             // characters are dropped. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string n;
                             for (char c : info.param.first)
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return n;
                         });

TEST(ShippedTexts, HoldEveryIdTheGameAsksForByName) {
    const char* ids[] = {
        "set_language", "free", "open_regions", "no_way",
        "offline_income_h", "offline_income_m", "offline_income_max", "offline_income_get",
        "notification_title_afk2", "notification_text_afk2",
        "notification_title_afk24", "notification_text_afk24",
        "notification_title_return24", "notification_text_return24",
        "notification_title_return48", "notification_text_return48",
        "loading", "save_read_error"};
    LanguageFile english = ReadShipped("EN");
    for (const char* id : ids) EXPECT_TRUE(english.texts.count(id)) << id;
    // The text must have exactly the placeholder {0}. If the id were missing, operator[] would add
    // an empty text, whose empty set fails the comparison.
    EXPECT_EQ(PlaceholderIndices(english.texts["save_read_error"]), std::set<int>{0});
}

TEST(ShippedTexts, EachLanguageNamesItselfDistinctly) {
    std::set<std::string> names;
    for (const auto& [name, code] : LocaleService::SupportedLanguages()) {
        // ReadShipped returns a temporary, so the name is copied out before that goes away.
        std::string own = ReadShipped(code).texts["set_language"];
        EXPECT_TRUE(names.insert(own).second) << name << " repeats the name " << own;
    }
    EXPECT_EQ(ReadShipped("EN").texts["set_language"], "English");
}

// Every language of the table loads its own shipped file through the service.
class ShippedLanguages : public LocaleFixture {};

TEST_F(ShippedLanguages, EveryLanguageLoadsItsOwnFile) {
    // Replaces the temporary root from SetUp and has to come before Service(), which loads a
    // language as it is built. TearDown puts the old root back.
    engine::Resources::SetRoot(kContent);
    auto& service = Service();
    for (const auto& [name, code] : LocaleService::SupportedLanguages()) {
        auto result = service.SetLanguage(name);
        EXPECT_EQ(result.first, name);
        EXPECT_EQ(result.second, code);
        // One service goes through all the languages and keeps earlier texts, so the value is
        // compared with the file read directly. A leftover name from the previous language would
        // show up here.
        EXPECT_EQ(service.GetString("set_language"), ReadShipped(code).texts["set_language"]) << name;
    }
    EXPECT_FALSE(engine::Log::Contains("Localization file", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game::testing
