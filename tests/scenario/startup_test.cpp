// The whole start-up, headless: loader, save, game scene; a second start; a broken save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"
#include "scenes/game_scenes.h"
#include "../support/game_world.h"

using namespace game;
using testsupport::GameWorld;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Boots the game as the executable does and returns the frame in which scene 1 is loaded
// (0 when it never is within `maxFrames`).
uint64_t BootToGameScene(GameWorld& w, int maxFrames = 120) {
    scenes::RegisterGameScenes(*w.engine);
    w.engine->Boot(scenes::kGameScene);
    EXPECT_EQ(w.engine->activeSceneIndex(), scenes::kLoaderScene);
    for (int i = 0; i < maxFrames; ++i) {
        w.Step();
        if (w.engine->activeSceneIndex() == scenes::kGameScene) return w.engine->time().frameCount;
    }
    return 0;
}

}  // namespace

TEST(Startup, AFreshFolderReachesTheGameSceneWithTheStartingPurse) {
    GameSettings::Reset();
    uint64_t frame;
    std::string dir;
    {
        GameWorld w("fresh");
        w.KeepDir();
        dir = w.dir();
        frame = BootToGameScene(w);
        EXPECT_GE(frame, 14u);
        EXPECT_LE(frame, 19u);
        EXPECT_TRUE(std::filesystem::exists(dir + "/user.db"));
        UserRecord* u = UserDBManager::user->Current();
        EXPECT_EQ(u->coinsCount, Coins(GameSettings::Instance().startCoins));
        EXPECT_TRUE(u->firstInitDone);
        EXPECT_EQ(static_cast<int>(u->level), 0);
        EXPECT_EQ(static_cast<int>(u->freeCountryIndex), -1);
        EXPECT_NE(GameController::Instance(), nullptr);
        // The loader survives the switch and keeps the database open.
        EXPECT_NE(w.engine->Find("GameLoader"), nullptr);
        // The player spends everything before leaving.
        ASSERT_TRUE(GameController::Instance()->TryRemoveCoins(u->coinsCount));
    }
    {
        GameWorld again("again", dir);
        ASSERT_NE(BootToGameScene(again), 0u);
        // Not initialised again: the purse stays empty.
        EXPECT_EQ(UserDBManager::user->Current()->coinsCount, Coins(0));
    }
    std::filesystem::remove_all(dir);
}

TEST(Startup, AnUnreadableSaveStaysInTheLoaderAndIsLeftUntouched) {
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"not a database", std::string("this is not a database, just some text\n", 40)},
        {"empty header", std::string(100, '\0') + "garbage"},
    };
    for (const auto& c : cases) {
        GameWorld w("broken");
        std::string path = w.dir() + "/user.db";
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        engine::Log::Clear();
        EXPECT_EQ(BootToGameScene(w, 60), 0u) << c.name;
        EXPECT_TRUE(UserDBManager::LoadFailed()) << c.name;
        EXPECT_NE(UserDBManager::LoadError().find(path), std::string::npos) << UserDBManager::LoadError();
        EXPECT_TRUE(engine::Log::Contains("Error open user DB", engine::LogLevel::Error));
        EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
    }
}
