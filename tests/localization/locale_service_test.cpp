/*
 * Checks how LocaleService chooses its start language, looks up texts, reads language files and
 * tells listeners about a change. A test that needs a special start sets `saved`, the system
 * language or a file first, because the first Service() call builds the instance and loads from
 * what it finds. Later SetLanguage calls work on that same instance, whose table still holds texts
 * loaded earlier, and several expectations depend on that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/localization/locale_service.h"
#include "locale_fixture.h"

namespace game::testing {
namespace {

using engine::Log;
using engine::LogLevel;

class LocaleServiceTest : public LocaleFixture {
protected:
    void SetUp() override {
        // Has to run first, because WriteFile writes into the folder that the base creates.
        LocaleFixture::SetUp();
        // The ids differ on purpose between English and German: only_en is absent from German,
        // blank holds just whitespace there, no_text_en has no text there, and no_text_anywhere is
        // unknown to English.
        WriteFile("EN", R"([{"id":"hello","text":"Hello"},{"id":"only_en","text":"English only"},
                           {"id":"blank","text":"Blank in English"},{"id":"no_text_en","text":"From English"}])");
        WriteFile("DE", R"([{"id":"hello","text":"Hallo"},{"id":"blank","text":"  \t"},
                           {"id":"no_text_en"},{"id":"no_text_anywhere"},{"id":"only_de","text":"Nur Deutsch"}])");
        WriteFile("FR", R"([{"id":"hello","text":"Bonjour"}])");
        WriteFile("ZH-T", R"([{"id":"hello","text":"你好"}])");
        WriteFile("JA", R"([{"id":"hello","text":"こんにちは"}])");
    }
};

// --- choosing the language at start

struct StartCase {
    const char* saved;
    const char* system;
    const char* language;  // CurrentLanguage after start
    const char* code;
    const char* hello;
    const char* savedAfter;  // the player's choice as stored
};

class LocaleServiceStart : public LocaleServiceTest,
                           public ::testing::WithParamInterface<StartCase> {};

// The saved name and the system language are both set before Service(), since building the
// instance is what reads them.
TEST_P(LocaleServiceStart, PicksSavedThenSystemLanguageWithEnglishFallback) {
    const StartCase& c = GetParam();
    saved = c.saved;
    engine::Application::SetSystemLanguageOverride(c.system);
    auto& service = Service();
    EXPECT_EQ(service.CurrentLanguage(), c.language);
    EXPECT_EQ(service.CurrentCode(), c.code);
    EXPECT_EQ(service.GetString("hello"), c.hello);
    EXPECT_EQ(saved, c.savedAfter);
}

// The stored name is the one asked for, not the one in use: a Dutch system starts in English but
// stores "Dutch". A saved name also shuts out the system language even when it cannot be used, so
// "Klingon" on a German system gives English, not German.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleServiceStart,
    ::testing::Values(
        StartCase{"", "ChineseTraditional", "ChineseTraditional", "ZH-T", "你好", "ChineseTraditional"},
        StartCase{"", "Chinese", "English", "EN", "Hello", "Chinese"},
        StartCase{"", "Dutch", "English", "EN", "Hello", "Dutch"},
        StartCase{"German", "French", "German", "DE", "Hallo", "German"},
        StartCase{"Klingon", "German", "English", "EN", "Hello", "Klingon"},
        // a saved name is only ever looked up in the table, never used as a path
        StartCase{"../../DE", "German", "English", "EN", "Hello", "../../DE"},
        // a known language whose file is not shipped
        StartCase{"Italian", "German", "English", "EN", "Hello", "Italian"}));

TEST_F(LocaleServiceTest, MissingLanguageFileIsLoggedWithItsPathAndFallsBack) {
    // Polish is a known language, but the fixture writes no file for it. The returned pair names
    // the language actually loaded, not the requested one.
    auto result = Service().SetLanguage("Polish");
    EXPECT_EQ(result, (std::pair<std::string, std::string>{"English", "EN"}));
    EXPECT_TRUE(Log::Contains(FilePath("PL"), LogLevel::Error));
}

TEST_F(LocaleServiceTest, CommandLineLanguageWinsAndIsNotSaved) {
    saved = "German";
    // Set before the first Service() call so that it takes part in the start choice. The store
    // must see no write at all, which is why `saves` is checked as well as the saved name.
    ASSERT_TRUE(LocaleService::SetCommandLineLanguage("Japanese"));
    EXPECT_EQ(Service().CurrentLanguage(), "Japanese");
    EXPECT_EQ(Service().GetString("hello"), "こんにちは");
    EXPECT_EQ(saved, "German");
    EXPECT_EQ(saves, 0);
}

TEST_F(LocaleServiceTest, CommandLineRefusesUnknownNamesAndListsTheValidOnes) {
    EXPECT_FALSE(LocaleService::SetCommandLineLanguage("Klingon"));
    // Right name, wrong case: the lookup is case-sensitive. After both refusals the command-line
    // language is still empty.
    EXPECT_FALSE(LocaleService::SetCommandLineLanguage("english"));
    EXPECT_EQ(LocaleService::CommandLineLanguage(), "");
    std::string list = LocaleService::LanguageNamesList();
    for (const auto& name : LocaleService::LanguageNames())
        EXPECT_NE(list.find(name), std::string::npos) << name;
    // Adding or removing a language means changing this number.
    EXPECT_EQ(LocaleService::LanguageNames().size(), 18u);
}

// --- looking up texts

TEST_F(LocaleServiceTest, GetStringFallbacks) {
    saved = "German";
    // The English text is used only for ids that the loaded table has. only_en fails although
    // English knows it, because German has no such element, while blank is present but empty to
    // the eye and so takes the English text.
    struct Case {
        const char* id;
        const char* expected;
    } cases[] = {
        {"hello", "Hallo"},
        {"only_de", "Nur Deutsch"},
        {"only_en", "[Error=only_en]"},        // missing from German: error mark
        {"blank", "Blank in English"},         // blank: English text
        {"no_text_en", "From English"},        // element without text: English text
        {"no_text_anywhere", " "},             // ... or one space when English lacks it
        {"nowhere", "[Error=nowhere]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Service().GetString(c.id), c.expected) << c.id;
}

TEST_F(LocaleServiceTest, SwitchingKeepsTextsOfEarlierLanguagesForIdsTheNewOneLacks) {
    saved = "German";
    // Service() first starts in German, then French is loaded over it. "hello" is replaced,
    // "only_de" has no French counterpart and stays, and the new choice is written to the store.
    auto result = Service().SetLanguage("French");
    EXPECT_EQ(result, (std::pair<std::string, std::string>{"French", "FR"}));
    EXPECT_EQ(Service().GetString("hello"), "Bonjour");
    EXPECT_EQ(Service().GetString("only_de"), "Nur Deutsch");
    EXPECT_EQ(saved, "French");
}

TEST_F(LocaleServiceTest, GetStringArrayKeepsEmptyPieces) {
    // Splitting "a,,b," gives four pieces: the gap between the two commas and the end after the
    // last one each count as an empty string.
    Service().SetString("list", "a,,b,");
    EXPECT_EQ(Service().GetStringArray("list", ','),
              (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(Service().IsContainsLocale("list"));
    EXPECT_FALSE(Service().IsContainsLocale("absent"));
}

// --- reading files

TEST_F(LocaleServiceTest, ReadingRules) {
    // The entry put in beforehand shows that reading adds to the map and does not clear it.
    std::map<std::string, LocaleData> into{{"kept", {"kept", "old"}}};
    ASSERT_TRUE(LocaleService::ReadLocales(
        R"([{"id":"a","text":"first"}, 7, {"text":"no id"}, {"id":5,"text":"x"},
            {"id":"a","text":"second"}, {"id":"n","text":null}, {"id":"esc","text":"Line\n\"q\""}])",
        "test.json", into));
    // The number 7, the element without an id and the one with a numeric id are skipped. That
    // leaves kept, a, n and esc, with the second "a" replacing the first.
    EXPECT_EQ(into.size(), 4u);
    EXPECT_EQ(into["a"].Text, "second");
    // A null text is stored as a single space, not as an empty string.
    EXPECT_EQ(into["n"].Text, " ");
    EXPECT_EQ(into["esc"].Text, "Line\n\"q\"");
    EXPECT_EQ(into["kept"].Text, "old");
    EXPECT_EQ(into["a"].ToString(), "[id=a, Text=second]");
    // Elements are counted from zero, so the 7 in second place is element 1.
    EXPECT_TRUE(Log::Contains("test.json, element 1", LogLevel::Warning));
}

struct BrokenCase {
    const char* content;
    const char* message;
};

class LocaleServiceBroken : public LocaleServiceTest,
                            public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LocaleServiceBroken, BrokenLanguageFileNamesTheFileAndFallsBackToEnglish) {
    WriteFile("FR", GetParam().content);
    saved = "German";
    auto& service = Service();
    // Building the service in German may log too, so the log is emptied to leave just the messages
    // of the French load.
    Log::Clear();
    auto result = service.SetLanguage("French");
    // A failed switch goes to English, not back to German, and "hello" changes from "Hallo" to
    // "Hello" with it.
    EXPECT_EQ(result, (std::pair<std::string, std::string>{"English", "EN"}));
    EXPECT_EQ(service.GetString("hello"), "Hello");
    EXPECT_TRUE(Log::Contains(FilePath("FR"), LogLevel::Error));
    EXPECT_TRUE(Log::Contains(GetParam().message, LogLevel::Error));
}

// An empty file counts as invalid JSON. The last case is valid JSON but an object instead of an
// array, so it gets a message of its own.
INSTANTIATE_TEST_SUITE_P(Cases, LocaleServiceBroken,
                         ::testing::Values(BrokenCase{"[{\"id\":\"hello\",", "not valid JSON"},
                                           BrokenCase{"", "not valid JSON"},
                                           BrokenCase{"{\"hello\":\"Bonjour\"}", "JSON array"}));

TEST_F(LocaleServiceTest, BrokenEnglishFileLeavesErrorMarksWithoutCrashing) {
    WriteFile("EN", "<xml/>");
    saved = "German";
    EXPECT_EQ(Service().GetString("hello"), "Hallo");
    // With no English text to turn to, the German whitespace comes back unchanged.
    EXPECT_EQ(Service().GetString("blank"), "  \t");
    EXPECT_TRUE(Log::Contains(FilePath("EN"), LogLevel::Error));
    // An unknown name still reports English although its file cannot be read. No loaded file has
    // only_en, so the error mark is what remains.
    EXPECT_EQ(Service().SetLanguage("Klingon").second, "EN");
    EXPECT_EQ(Service().GetString("only_en"), "[Error=only_en]");
}

// --- notifying

class FakeField : public LocalizedTextField {
public:
    // Counting the writes reveals a refresh even when it sets the same text again.
    void SetText(const std::string& t) override { text = t; ++writes; }
    const std::string& Text() const override { return text; }
    float MaxFontSize() const override { return 0; }
    void SetMaxFontSize(float) override {}
    float FontSize() const override { return 0; }
    void LayoutNow() override {}
    std::string text;
    int writes = 0;
};

TEST_F(LocaleServiceTest, LanguageChangeNotifiesAfterLoadingThenRefreshesThenCallsBack) {
    auto& service = Service();
    std::vector<std::string> order;
    // The listener looks the text up while the event runs, so "event:Hallo" proves that the German
    // texts were in place before anyone was told.
    service.onLanguageChanged.Add(this, [&] { order.push_back("event:" + service.GetString("hello")); });
    auto field = std::make_shared<FakeField>();
    service.AddLocalizedFieldAction(field, [&] {
        order.push_back("field");
        return service.GetString("hello") + "!";
    });
    // Registering a field runs its action at once, so the text is there before any language
    // change.
    EXPECT_EQ(field->text, "Hello!");
    // Removes the "field" entry left by the registration, so the list holds just what the switch
    // causes.
    order.clear();
    service.SetLanguage("German", [&] { order.push_back("callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"event:Hallo", "field", "callback"}));
    EXPECT_EQ(field->text, "Hallo!");
    // The listener refers to local variables, so it has to be removed before they go away.
    service.onLanguageChanged.Remove(this);
}

TEST_F(LocaleServiceTest, RefreshDropsFieldsWhoseElementIsGone) {
    auto& service = Service();
    auto gone = std::make_shared<FakeField>();
    auto kept = std::make_shared<FakeField>();
    service.AddLocalizedFieldAction(gone, [] { return std::string("a"); });
    service.AddLocalizedFieldAction(kept, [] { return std::string("b"); });
    // The test holds the only pointer to this field that it knows of, and the service must not
    // keep the field alive. The next refresh then drops its action, leaving one of two.
    gone.reset();
    service.RunLocalizedFieldAction();
    EXPECT_EQ(service.LocalizedFieldActionCount(), 1u);
    // One write came from registering and one from the refresh.
    EXPECT_EQ(kept->writes, 2);
}

TEST_F(LocaleServiceTest, CharListHoldsEachCharacterOnceInOrderOfFirstUse) {
    WriteFile("EN", R"([{"id":"a","text":"aba"},{"id":"b","text":"éa€😀é"}])");
    // The texts mix characters of one to four UTF-8 bytes, so the list has to be built from whole
    // characters. "aba" gives a and b, then the second text adds é, € and 😀, while its a and its
    // second é are already there.
    EXPECT_EQ(Service().PrintCharList(), "abé€😀");
}

}  // namespace
}  // namespace game::testing
