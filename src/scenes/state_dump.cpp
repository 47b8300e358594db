#include "scenes/state_dump.h"

#include <fstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/localization/locale_service.h"
#include "game/persistence/user_db_manager.h"

namespace scenes {

nlohmann::json DumpState() {
    nlohmann::json j;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    j["scene"] = e ? e->activeSceneIndex() : -1;
    j["frame"] = e ? e->time().frameCount : 0;
    j["gameTime"] = e ? e->time().time : 0.0;
    j["language"] = game::LocaleService::HasInstance() ? game::LocaleService::Instance().CurrentLanguage()
                                                        : std::string();
    if (game::UserDBManager::user) {
        game::UserRecord* u = game::UserDBManager::user->Current();
        j["coins"] = u->coinsCount.ToString();
        j["exp"] = static_cast<double>(u->expCount);
        j["level"] = static_cast<int>(u->level);
        j["keys"] = static_cast<int>(u->keyCount);
    } else {
        j["coins"] = nullptr;
        j["exp"] = nullptr;
        j["level"] = nullptr;
        j["keys"] = nullptr;
    }
    return j;
}

bool WriteStateDump(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        engine::Log::Error("Cannot write the state dump to " + path);
        return false;
    }
    out << DumpState().dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace scenes
