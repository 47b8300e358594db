#pragma once
// Plays the game executable headless with a script on a test's own data folder, and
// reads back what it wrote: the state dumps and what it said on stderr.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/coins.h"
#include "game_world.h"

namespace testsupport {

class ScriptedRun {
public:
    explicit ScriptedRun(const std::string& tag) : dir(MakeTempDir(tag)) {}
    ~ScriptedRun() { std::filesystem::remove_all(dir); }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Plays `lines` on <dir>/data with extra options; the exit status.
    int Play(const std::string& name, const std::string& lines, const std::string& options = "") const {
        const std::string script = dir + "/" + name + ".txt";
        std::ofstream(script) << lines;
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BOROUGHS_EXECUTABLE +
                                " --headless " + options + " --data-dir " + dir + "/data --script " + script +
                                " >/dev/null 2>" + dir + "/stderr.txt";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Err() const {
        std::ifstream in(dir + "/stderr.txt");
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string DumpPath(const std::string& name) const { return dir + "/" + name + ".json"; }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(DumpPath(name));
        return nlohmann::json::parse(in);
    }
    static game::Coins Purse(const nlohmann::json& dump) {
        auto coins = game::Coins::Parse(dump["coins"].get<std::string>());
        return coins ? *coins : game::Coins(-1);
    }

    const std::string dir;
};

}  // namespace testsupport
