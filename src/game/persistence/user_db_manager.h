#pragma once
// The player's save, "user.db" in the persistent data folder, and its seven tables.
//
// Loading runs one step per frame. Init() only starts it; the start-up routine then
// calls LoadingStep() once per frame, beginning in the frame of Init(), until
// WasInited() (or LoadFailed()). The schedule, one line per call:
//
//   call  1      open the file and check it, then construct "UserDevice"
//   calls 2-7    construct "User", "UserArea", "UserRegion", "UserConnectors",
//                "UserConnections", "UserBooster" (UserDBManager::user exists after call 2)
//                — each construction loads the table, runs its load-complete hook,
//                and is followed by the table-loaded step (progress = count / 7)
//   call  8      check the table count, then OnLoadComplete of the first table
//   calls 9-14   OnLoadComplete of the other six tables, one per call
//   call 15      WasInited() becomes true
//
// A save that is not a SQLite database, or that holds a value that does not read
// back as its field's type, stops the load before anything is written: the file stays
// byte for byte as it was, LoadFailed() is true and LoadError() tells why.
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/sqlite_db2.h"
#include "game/persistence/user_area_table.h"
#include "game/persistence/user_booster_table.h"
#include "game/persistence/user_connections_table.h"
#include "game/persistence/user_connectors_table.h"
#include "game/persistence/user_device_table.h"
#include "game/persistence/user_region_table.h"
#include "game/persistence/user_table.h"

namespace game {

class UserDBManager {
public:
    static std::shared_ptr<SQLiteDB2> database;
    // Every table in construction order; each table adds itself when it is constructed.
    static std::vector<DBTable*> initedTables;
    static std::unique_ptr<UserDeviceTable> userDevice;
    static std::unique_ptr<UserTable> user;
    static std::unique_ptr<UserAreaTable> userAreas;
    static std::unique_ptr<UserRegionTable> userRegions;
    static std::unique_ptr<UserConnectorsTable> userConnectors;
    static std::unique_ptr<UserConnectionsTable> userConnections;
    static std::unique_ptr<UserBoosterTable> userBoosters;
    // The object the loading routine runs on (the start-up object); not used here.
    static void* initScript;
    static float loadingProgress;
    static int _loadingTableCount;
    static constexpr int _loadingTableTotalCount = 7;

    // Starts loading once; later calls do nothing.
    static void Init(void* inInitScript);
    // Advances the load by one frame (see the schedule above). Does nothing before
    // Init, after the load finished, or after it failed.
    static void LoadingStep();
    static bool WasInited() { return _wasInited; }
    static bool LoadFailed() { return _loadFailed; }
    static const std::string& LoadError() { return _loadError; }
    // Closes the connection when it is open. The tables stay; using them throws "DB: not ready".
    static void Shutdown();
    // Closes the file and forgets every table, flag and subscriber (tests run many loads).
    static void ResetForTests();

    // The data folder + "/user.db".
    static std::string DatabasePath();

private:
    static bool OpenDatabase();
    static void ConstructTable(int index);
    static void Fail(const std::string& reason);

    static bool _wasInit;
    static bool _wasInited;
    static bool _wasOpened;
    static bool _isCheckChangeData;
    static bool _loadFailed;
    static std::string _loadError;
    static int _tablesConstructed;
    static size_t _hooksRun;
};

}  // namespace game
