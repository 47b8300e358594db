/*
 * Writes an opened region's record, then makes it the user's last saved region; if either table is
 * not loaded, it logs an error and changes neither.
 */
#include "game/map/region_saver.h"

#include "engine/log.h"
#include "game/persistence/user_db_manager.h"

namespace game {

void RegionSaver::Save(int saveId, int openIndex, bool isFree) {
    if (!UserDBManager::userRegions || !UserDBManager::user) {
        engine::Log::Error("Region " + std::to_string(saveId) + " not saved: the save is not loaded");
        return;
    }
    UserDBManager::userRegions->OpenRegion({saveId, openIndex, isFree});
    UserRecord* u = UserDBManager::user->Current();
    u->lastRegionSaveIndex = saveId;
    u->Save();
}

}  // namespace game
