// The executable's command line: usage errors, headless runs, the state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game/core/game_settings.h"
#include "../support/game_world.h"

namespace {

// The exit code, or -1 when the process started by std::system did not end by exiting, together
// with all that was written to stderr.
struct RunResult {
    int status;
    std::string err;
};

// Runs the executable through the shell, so args is split at spaces and a path containing one
// would fall apart. Error output goes to a file in a temporary folder of its own, is read back and
// then deleted; normal output is dropped. The dummy SDL drivers let it run without a screen or
// sound device.
RunResult Boroughs(const std::string& args) {
    std::string errFile = testsupport::MakeTempDir("cli") + "/stderr.txt";
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BOROUGHS_EXECUTABLE +
                      " " + args + " >/dev/null 2>" + errFile;
    int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove_all(std::filesystem::path(errFile).parent_path());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

}  // namespace

TEST(CommandLine, UsageErrorsExitWithTwoAndOneMessage) {
    std::string dir = testsupport::MakeTempDir("cli-usage");
    struct Case { std::string args; std::string says; };
    // Each case pairs arguments with a piece of text the message must contain, not the whole
    // message. The last one names a folder under /proc, where no directory can be created, even by
    // root.
    const Case cases[] = {
        {"--no-such-flag", "no-such-flag"},
        {"--frames banana", "frames"},
        {"--headless --frames 0 --data-dir " + dir, "must be a whole number of frames from 1, not '0'"},
        {"--headless --frames 10 --at-frame 50 --screenshot " + dir + "/f.png --data-dir " + dir,
         "--at-frame 50 comes after the last frame (--frames 10)"},
        {"--headless --frames 10 --at-frame 5 --data-dir " + dir, "--at-frame needs --screenshot FILE"},
        {"--lang Klingon --headless --frames 1 --data-dir " + dir, "Klingon"},
        {"--headless --frames 1 --data-dir /proc/boroughs-cannot-be-here", "data folder"},
    };
    for (const auto& c : cases) {
        RunResult r = Boroughs(c.args);
        // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    }
    // Nothing was saved by the refused runs.
    EXPECT_FALSE(std::filesystem::exists(dir + "/user.db"));
    std::filesystem::remove_all(dir);
}

// A headless run without --frames goes on until it is stopped: a plain SIGTERM (what
// `timeout` and CI send) must stop it; `timeout` answers 124 then, and 137 had it needed
// the KILL ten seconds later.
TEST(CommandLine, AnEndlessHeadlessRunStopsOnTerm) {
    std::string dir = testsupport::MakeTempDir("cli-term");
    // Built by hand instead of through Boroughs, because timeout has to wrap the executable
    // itself. It sends TERM after 2 seconds.
    std::string cmd = std::string("timeout -k 10 2 ") + BOROUGHS_EXECUTABLE + " --headless --data-dir " + dir +
                      " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 124);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AHeadlessRunDumpsTheStateWhenItEnds) {
    std::string dir = testsupport::MakeTempDir("cli-run");
    std::string dump = dir + "/state.json";
    RunResult r = Boroughs("--headless --frames 40 --seed 7 --data-dir " + dir + " --dump-state " + dump);
    // Stops here on a failed run, since parsing a dump that was not written would throw and hide
    // the reason.
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], 1);
    EXPECT_EQ(j["frame"], 40);
    // Coins are dumped as text, not as a number, so the start value is turned into a string before
    // comparing. The booster costs below work the same way.
    EXPECT_EQ(j["coins"], std::to_string(game::GameSettings::Instance().startCoins));
    EXPECT_EQ(j["level"], 0);
    EXPECT_EQ(j["keys"], 0);
    EXPECT_DOUBLE_EQ(j["exp"].get<double>(), 0.0);
    // 40 frames of 0.01666 s give 0.6664 s. The tolerance is a little more than one frame.
    EXPECT_NEAR(j["gameTime"].get<double>(), 40 * 0.01666, 0.02);
    // The boosters panel waits for level 3, yet the boosters already tell their first price.
    const std::string startCost = std::to_string(game::GameSettings::Instance().boosterStartCost);
    ASSERT_EQ(j["boosters"].size(), 3u);
    for (const auto& b : j["boosters"]) {
        EXPECT_EQ(b["cost"], startCost) << b;
        EXPECT_DOUBLE_EQ(b["effect"].get<double>(), game::GameSettings::Instance().boosterStartEffect) << b;
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AnUnreadableSaveEndsAHeadlessRunWithOneAndTheReason) {
    std::string dir = testsupport::MakeTempDir("cli-broken");
    std::string db = dir + "/user.db";
    { std::ofstream(db) << "definitely not sqlite"; }
    RunResult r = Boroughs("--headless --frames 100 --data-dir " + dir);
    // 1 stands for a run that failed, while refused arguments give 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(db), std::string::npos) << r.err;
    // The broken save must be left exactly as it was, not replaced by a new one.
    std::ifstream in(db);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "definitely not sqlite");
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, VersionAndHelp) {
    EXPECT_EQ(Boroughs("--version").status, 0);
    EXPECT_EQ(Boroughs("--help").status, 0);
}
