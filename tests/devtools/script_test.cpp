// Reading play scripts: every command form, and every mistake named with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/game_world.h"
#include "game/devtools/script.h"

using game::Script;
using game::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Feeds script text to Script::Parse and checks either the command list or the single error that
// takes its place. Parse knows no map, so a tap on an unknown station still parses; CheckStations
// finds it later, through a predicate on station ids. Load runs the same reading on a file and
// keeps the path as the name used in errors. The expected strings pin the exact wording of
// ToString, so a changed message in the parser needs a change here too.
TEST(ScriptParse, ReadsEveryCommandWithItsLine) {
    const char* text =
        "# a morning on the Green line\n"
        "\n"
        "wait 30\n"
        "tap 4   # the first station\n"
        "  drag 4 17\n"
        "press Settings Button\n"
        "focus lost\r\n"
        "clock +90\n"
        "clock +1.5\n"
        "focus gained\n"
        "screenshot out/shot#1.png\n"
        "dump state.json\n"
        "wait 0";
    Script s = Script::Parse(text, "morning.txt");
    // The streamed message is evaluated only when the check fails, so error() is read only when
    // there is an error.
    ASSERT_TRUE(s.ok()) << s.error()->ToString();
    const auto& c = s.commands();
    // Must stop the test on a mismatch: the loop below runs to c.size() and would read past the 11
    // entries of expected.
    ASSERT_EQ(c.size(), 11u);

    struct Expected { Kind kind; int line; };
    const Expected expected[] = {
        {Kind::Wait, 3},        {Kind::Tap, 4},        {Kind::Drag, 5},         {Kind::Press, 6},
        {Kind::FocusLost, 7},   {Kind::Clock, 8},      {Kind::Clock, 9},        {Kind::FocusGained, 10},
        {Kind::Screenshot, 11}, {Kind::Dump, 12},      {Kind::Wait, 13},
    };
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, expected[i].kind) << "command " << i;
        EXPECT_EQ(c[i].line, expected[i].line) << "command " << i;
    }
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[1].station, 4);
    EXPECT_EQ(c[2].station, 4);
    EXPECT_EQ(c[2].target, 17);
    EXPECT_EQ(c[3].argument, "Settings Button");  // names may hold spaces
    EXPECT_DOUBLE_EQ(c[5].minutes, 90.0);
    EXPECT_DOUBLE_EQ(c[6].minutes, 1.5);
    EXPECT_EQ(c[8].argument, "out/shot#1.png");  // '#' inside a word is not a comment
    EXPECT_EQ(c[9].argument, "state.json");
    // Zero is the lowest frame count allowed; the error table below has -4 refused.
    EXPECT_EQ(c[10].frames, 0);
}

TEST(ScriptParse, AnEmptyOrCommentOnlyScriptHasNoCommands) {
    // In the third text the second comment is indented, so leading spaces before '#' must not turn
    // it into an unknown command.
    for (const char* text : {"", "\n\n", "# nothing yet\n   # still nothing\n"}) {
        Script s = Script::Parse(text, "empty.txt");
        EXPECT_TRUE(s.ok()) << text;
        EXPECT_TRUE(s.commands().empty()) << text;
    }
}

TEST(ScriptParse, TheFirstBadLineIsReportedWithFileLineAndReason) {
    struct Case {
        std::string text;
        int line;
        // Holds the reason alone; the loop adds the file name and line in front.
        std::string message;
    };
    const Case cases[] = {
        {"jump 3", 1, "unknown command 'jump' (one of: wait, tap, drag, press, focus, clock, screenshot, dump)"},
        {"wait 1\nWait 2", 2, "unknown command 'Wait' (one of: wait, tap, drag, press, focus, clock, screenshot, dump)"},
        {"wait", 1, "missing FRAMES (usage: wait FRAMES)"},
        {"wait ten", 1, "wait needs a whole number of frames, not 'ten'"},
        {"wait 2.5", 1, "wait needs a whole number of frames, not '2.5'"},
        {"wait +3", 1, "wait needs a whole number of frames, not '+3'"},
        {"wait -4", 1, "wait needs 0 or more frames, not -4"},
        {"wait 99999999999999999999999", 1, "wait needs a whole number of frames, not '99999999999999999999999'"},
        {"wait 3 4", 1, "unexpected '4' after wait FRAMES"},
        {"\n\n# ok so far\ntap", 4, "missing STATION_ID (usage: tap STATION_ID)"},
        {"tap 0", 1, "tap needs a station id (a whole number from 1), not '0'"},
        {"tap x7", 1, "tap needs a station id (a whole number from 1), not 'x7'"},
        {"tap 3 4", 1, "unexpected '4' after tap STATION_ID"},
        {"drag 3", 1, "missing STATION_ID (usage: drag STATION_ID STATION_ID)"},
        {"drag 3 four", 1, "drag needs a station id (a whole number from 1), not 'four'"},
        {"drag 3 4 5", 1, "unexpected '5' after drag STATION_ID STATION_ID"},
        {"drag 3 3", 1, "drag needs two different stations, not 3 twice"},
        {"press", 1, "missing BUTTON_NAME (usage: press BUTTON_NAME)"},
        {"press   # only a comment", 1, "missing BUTTON_NAME (usage: press BUTTON_NAME)"},
        {"focus", 1, "missing lost|gained (usage: focus lost|gained)"},
        {"focus away", 1, "focus needs 'lost' or 'gained', not 'away'"},
        {"focus lost now", 1, "unexpected 'now' after focus lost|gained"},
        {"clock 90", 1, "clock needs +MINUTES, e.g. clock +90, not '90'"},
        {"clock -90", 1, "clock needs +MINUTES, e.g. clock +90, not '-90'"},
        {"clock +", 1, "clock needs +MINUTES, e.g. clock +90, not '+'"},
        {"clock +1h", 1, "clock needs +MINUTES, e.g. clock +90, not '+1h'"},
        {"clock +1e3", 1, "clock needs +MINUTES, e.g. clock +90, not '+1e3'"},
        {"clock +inf", 1, "clock needs +MINUTES, e.g. clock +90, not '+inf'"},
        {"clock +.5", 1, "clock needs +MINUTES, e.g. clock +90, not '+.5'"},
        {"clock", 1, "missing +MINUTES (usage: clock +MINUTES)"},
        {"clock +5 +6", 1, "unexpected '+6' after clock +MINUTES"},
        {"screenshot", 1, "missing FILE (usage: screenshot FILE)"},
        {"screenshot a.png b.png", 1, "unexpected 'b.png' after screenshot FILE"},
        {"dump", 1, "missing FILE (usage: dump FILE)"},
        {"wait 1\r\ndump a b\r\nwait x", 2, "unexpected 'b' after dump FILE"},
    };
    for (const auto& c : cases) {
        Script s = Script::Parse(c.text, "play.txt");
        // Ends the test here if parsing succeeded, because the checks below dereference error().
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_TRUE(s.commands().empty()) << c.text;  // nothing half-read is kept
        EXPECT_EQ(s.error()->line, c.line) << c.text;
        // For "\n\n# ok so far\ntap" this builds "play.txt:4: missing STATION_ID (usage: tap
        // STATION_ID)".
        EXPECT_EQ(s.error()->ToString(), "play.txt:" + std::to_string(c.line) + ": " + c.message)
            << c.text;
    }
}

TEST(ScriptStations, TheFirstTapOrDragEndNotOnTheMapIsReportedWithItsLine) {
    // Id 10 is the last one known and 11 the first to fail. No lower limit is needed, since Parse
    // already refuses ids below 1.
    const auto onMap = [](int id) { return id <= 10; };
    const struct {
        const char* text;
        int line;  // 0: every station is known
        const char* message;
    } cases[] = {
        {"tap 3\ndrag 1 10\nwait 5", 0, ""},
        {"wait 5\ntap 11", 2, "no station 11 on the map"},
        {"drag 11 3", 1, "no station 11 on the map"},
        {"tap 2\n\ndrag 3 9999\ntap 12", 3, "no station 9999 on the map"},
    };
    for (const auto& c : cases) {
        Script s = Script::Parse(c.text, "play.txt");
        ASSERT_TRUE(s.ok()) << c.text;
        const std::optional<game::ScriptError> e = s.CheckStations(onMap);
        if (c.line == 0) {
            EXPECT_FALSE(e.has_value()) << c.text;
            // A script with known stations has no error, so the dereferences below must be
            // skipped.
            continue;
        }
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_EQ(e->ToString(), "play.txt:" + std::to_string(c.line) + ": " + c.message) << c.text;
    }
}

TEST(ScriptLoad, ReadsAFileAndNamesAFileItCannotRead) {
    std::string dir = testsupport::MakeTempDir("script-load");
    std::string path = dir + "/play.txt";
    { std::ofstream(path) << "wait 5\ndump " << dir << "/s.json\n"; }
    // The stream above is a temporary that dies at the end of its statement, so the text is
    // flushed and the file closed before Load opens it.
    Script good = Script::Load(path);
    ASSERT_TRUE(good.ok()) << good.error()->ToString();
    EXPECT_EQ(good.commands().size(), 2u);
    EXPECT_EQ(good.fileName(), path);

    // The second path is the directory itself: it exists, and on some systems it even opens as a
    // stream, so a check for a missing file would not be enough.
    for (const std::string& bad : {dir + "/missing.txt", dir}) {
        Script s = Script::Load(bad);
        ASSERT_FALSE(s.ok()) << bad;
        EXPECT_EQ(s.error()->line, 0);
        // rfind with position 0 can match only at the start, so this is a prefix test; whatever
        // follows the prefix may vary.
        EXPECT_EQ(s.error()->ToString().rfind(bad + ": cannot read the script", 0), 0u)
            << s.error()->ToString();
    }
    std::filesystem::remove_all(dir);
}
