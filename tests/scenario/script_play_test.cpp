// Scripted play through the executable: bad scripts stop before anything is opened, good
// ones play frame by frame and end the headless run when they end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "../support/game_world.h"

namespace fs = std::filesystem;

namespace {

// Runs the real executable in a child process, so a test can judge a run only by its exit status,
// its stderr and the files it leaves. Script, stderr and data folder share one temporary folder
// per test.
class ScriptPlay : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::MakeTempDir("script-play"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string WriteScript(const std::string& text) {
        std::string path = dir + "/play.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the game starts. Each call overwrites the previous script.
        std::ofstream(path) << text;
        return path;
    }

    // Runs the game headless on `dataDir` with a script; the exit status, stderr kept.
    int Run(const std::string& script, const std::string& extra = "") {
        std::string errFile = dir + "/stderr.txt";
        // The shell splits this line at spaces, which is how `extra` can carry several options at
        // once. The dummy drivers spare SDL a real screen and sound device.
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BOROUGHS_EXECUTABLE +
                          " --headless --data-dir " + dataDir() + " --script " + script + " " + extra +
                          " >/dev/null 2>" + errFile;
        int raw = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::ostringstream ss;
        ss << in.rdbuf();
        err = ss.str();
        // std::system returns a wait status, not the exit code. A command that did not exit
        // normally gives -1, which matches none of the codes the tests expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The fixture never creates this subfolder, so finding it after a run means the game got as
    // far as making it.
    std::string dataDir() const { return dir + "/data"; }

    std::string dir;
    std::string err;
};

TEST_F(ScriptPlay, ABadScriptStopsTheRunBeforeTheSaveIsTouched) {
    struct Case { std::string text; int line; std::string says; };
    const Case cases[] = {
        {"wait 30\nfly 3\n", 2, "unknown command 'fly'"},
        {"# warm up\nwait -5\n", 2, "wait needs 0 or more frames"},
        {"wait 1\n\ndrag 4\n", 3, "missing STATION_ID"},
        {"clock 90\n", 1, "clock needs +MINUTES"},
        {"wait 1\ndump a.json b.json\n", 2, "unexpected 'b.json'"},
        {"wait 30\ndrag 1 4\ntap 99999\n", 3, "no station 99999 on the map"},  // checked against the map
    };
    for (const auto& c : cases) {
        std::string script = WriteScript(c.text);
        EXPECT_EQ(Run(script), 2) << c.text;
        std::string expected = "boroughs: " + script + ":" + std::to_string(c.line) + ": ";
        // rfind from position 0 matches only at the very start, so stderr must open with the error
        // and nothing may be printed before it.
        EXPECT_EQ(err.rfind(expected, 0), 0u) << c.text << " said: " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.text << " said: " << err;
        // Refused before the data folder was even made.
        EXPECT_FALSE(fs::exists(dataDir())) << c.text;
    }
    EXPECT_EQ(Run(dir + "/no-such-script.txt"), 2);
    EXPECT_NE(err.find("no-such-script.txt: cannot read the script"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(ScriptPlay, AGoodScriptDumpsAndShootsAndEndsTheRun) {
    std::string dump = dir + "/state.json", shot = dir + "/shot.png", last = dir + "/last.json";
    std::string script = WriteScript("# into the game scene\nwait 30\ndump " + dump +
                                     "\nclock +90\nscreenshot " + shot + "\n");
    ASSERT_EQ(Run(script, "--width 270 --height 480 --dump-state " + last), 0) << err;

    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], 1);
    EXPECT_EQ(j["frame"], 30);

    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    // The first byte of a PNG signature is not a letter, so the name is read from offset 1. The
    // zeroed buffer makes a missing file fail the comparison.
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    // The run ended with the script: 30 frames of waiting and the screenshot's frame.
    std::ifstream lastIn(last);
    nlohmann::json end = nlohmann::json::parse(lastIn);
    // 30 + 1 = 31, so the dump and clock lines take no frame of their own.
    EXPECT_EQ(end["frame"], 31);
    EXPECT_TRUE(fs::exists(dataDir() + "/user.db"));
}

TEST_F(ScriptPlay, FramesCutALongScriptShort) {
    std::string late = dir + "/late.json", last = dir + "/last.json";
    // The limit of 20 frames falls inside the wait of 500, so the dump line is never reached, yet
    // the run still counts as a success and writes its final state.
    std::string script = WriteScript("wait 500\ndump " + late + "\n");
    ASSERT_EQ(Run(script, "--frames 20 --dump-state " + last), 0) << err;
    EXPECT_FALSE(fs::exists(late));
    std::ifstream in(last);
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 20);
}

TEST_F(ScriptPlay, WhatIsNotThereFailsTheRunButTheScriptPlaysOn) {
    std::string dump = dir + "/state.json";
    std::string script = WriteScript("wait 30\npress No Such Button\ndump " + dump + "\n");
    // Status 1 marks a line that failed during play, where a script refused up front gives 2.
    EXPECT_EQ(Run(script), 1);
    EXPECT_NE(err.find(script + ":2: cannot press the button No Such Button"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(dump));  // the last line still ran
}

}  // namespace
