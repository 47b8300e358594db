#pragma once
// A fresh game world for tests: its own data folder, engine and save.
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// The data folder of a save: made here (and removed when this goes) unless one is given,
// with the save managers fresh on it. The data path it replaced comes back at the end.
class SaveDir {
public:
    explicit SaveDir(const std::string& tag, std::string dataDir = {})
        : _previousPath(engine::Application::PersistentDataPath()),
          _ownsDir(dataDir.empty()),
          _dir(_ownsDir ? MakeTempDir(tag) : std::move(dataDir)) {
        engine::Application::SetPersistentDataPath(_dir);
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
    }
    ~SaveDir() {
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        if (_ownsDir && !_keepDir) std::filesystem::remove_all(_dir);
        engine::Application::SetPersistentDataPath(_previousPath);
    }
    SaveDir(const SaveDir&) = delete;
    SaveDir& operator=(const SaveDir&) = delete;

    const std::string& dir() const { return _dir; }
    void KeepDir() { _keepDir = true; }

private:
    std::string _previousPath;
    bool _ownsDir;  // made here, so removed here; declared before _dir, it is set first
    std::string _dir;
    bool _keepDir = false;
};

// Loads the save through the same bootstrap as the game, its routines on `host` (a bare
// component of its own when null), `step` running each frame; false when it failed.
inline bool LoadSaveOn(engine::Component* host, int maxFrames, const std::function<void()>& step) {
    struct Host : engine::ComponentT<Host> {};
    if (!host) host = engine::GameObject::Create("DBHost")->AddComponent<Host>();
    game::DBManager::Init(host);
    for (int i = 0; i < maxFrames && !game::UserDBManager::WasInited() && !game::UserDBManager::LoadFailed(); ++i)
        step();
    return game::UserDBManager::WasInited();
}

class GameWorld {
public:
    explicit GameWorld(const std::string& tag = "world", std::string dataDir = {})
        : _save(tag, std::move(dataDir)), engine(std::make_unique<engine::Engine>()) {}

    const std::string& dir() const { return _save.dir(); }
    void KeepDir() { _save.KeepDir(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    }

    // Loads the save through the same bootstrap as the game; false when it failed.
    bool LoadSave(int maxFrames = 100) {
        return LoadSaveOn(nullptr, maxFrames, [this] { Step(); });
    }

private:
    SaveDir _save;  // declared before the engine: there before it, gone after it

public:
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
