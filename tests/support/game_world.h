#pragma once
// A fresh game world for tests: its own data folder, engine and save.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/db_manager.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"

namespace testsupport {

inline std::string MakeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("boroughs-" + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

class GameWorld {
public:
    explicit GameWorld(const std::string& tag = "world", std::string dataDir = {})
        : _ownsDir(dataDir.empty()), _dir(_ownsDir ? MakeTempDir(tag) : std::move(dataDir)) {
        engine::Application::SetPersistentDataPath(_dir);
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        engine = std::make_unique<engine::Engine>();
    }
    ~GameWorld() {
        engine.reset();
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        if (_ownsDir && !_keepDir) std::filesystem::remove_all(_dir);
    }

    const std::string& dir() const { return _dir; }
    void KeepDir() { _keepDir = true; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    }

    // Loads the save through the same bootstrap as the game; false when it failed.
    bool LoadSave(int maxFrames = 100) {
        struct Host : engine::ComponentT<Host> {};
        auto* host = engine::GameObject::Create("DBHost")->AddComponent<Host>();
        game::DBManager::Init(host);
        for (int i = 0; i < maxFrames && !game::UserDBManager::WasInited() &&
                        !game::UserDBManager::LoadFailed();
             ++i)
            Step();
        return game::UserDBManager::WasInited();
    }

    std::unique_ptr<engine::Engine> engine;

private:
    bool _ownsDir;  // made here, so removed here; declared first, it is set before _dir
    std::string _dir;
    bool _keepDir = false;
};

}  // namespace testsupport
