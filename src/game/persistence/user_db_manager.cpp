/*
 * Loads the player's save in small steps and owns the connection and tables afterwards. All state
 * is static: _tablesConstructed and _hooksRun tell LoadingStep what its next call has to do, first
 * building tables, then running their completion hooks. A DBException during loading ends in Fail,
 * whose flag stops further steps. Shutdown closes the connection but keeps the tables, while
 * ResetForTests returns everything to the state before Init.
 */
#include "game/persistence/user_db_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "game/persistence/db_exception.h"

namespace game {

std::shared_ptr<SQLiteDB2> UserDBManager::database;
// Non-owning pointers: the unique_ptr members below own the tables, so the list must be emptied
// when they are reset.
std::vector<DBTable*> UserDBManager::initedTables;
std::unique_ptr<UserDeviceTable> UserDBManager::userDevice;
std::unique_ptr<UserTable> UserDBManager::user;
std::unique_ptr<UserAreaTable> UserDBManager::userAreas;
std::unique_ptr<UserRegionTable> UserDBManager::userRegions;
std::unique_ptr<UserConnectorsTable> UserDBManager::userConnectors;
std::unique_ptr<UserConnectionsTable> UserDBManager::userConnections;
std::unique_ptr<UserBoosterTable> UserDBManager::userBoosters;
void* UserDBManager::initScript = nullptr;
float UserDBManager::loadingProgress = 0;
int UserDBManager::_loadingTableCount = 0;
bool UserDBManager::_wasInit = false;
bool UserDBManager::_wasInited = false;
bool UserDBManager::_wasOpened = false;
bool UserDBManager::_isCheckChangeData = false;
bool UserDBManager::_loadFailed = false;
std::string UserDBManager::_loadError;
int UserDBManager::_tablesConstructed = 0;
size_t UserDBManager::_hooksRun = 0;

namespace {

// The seven tables in load order, with their record classes (for the check before writing).
struct TableKind {
    const char* name;
    DBRowType rowType;
};

// Names and record classes must match those passed by the table constructors; otherwise the check
// would cover something other than what is loaded afterwards.
const std::vector<TableKind>& TableKinds() {
    static const std::vector<TableKind> kinds = {
        {"UserDevice", DBRowType::Of<UserDeviceRecord>("UserDeviceRecord")},
        {"User", DBRowType::Of<UserRecord>("UserRecord")},
        {"UserArea", DBRowType::Of<UserAreaTableRecord>("UserAreaTableRecord")},
        {"UserRegion", DBRowType::Of<UserRegionTableRecord>("UserRegionTableRecord")},
        {"UserConnectors", DBRowType::Of<UserConnectorTableRecord>("UserConnectorTableRecord")},
        {"UserConnections", DBRowType::Of<UserConnectionsTableRecord>("UserConnectionsTableRecord")},
        {"UserBooster", DBRowType::Of<UserBoosterTableRecord>("UserBoosterTableRecord")},
    };
    return kinds;
}

std::string Reason(const DBException& e) { return e.Detail().empty() ? e.what() : e.Detail(); }

}  // namespace

std::string UserDBManager::DatabasePath() {
    return engine::Application::PersistentDataPath() + "/" + "user.db";
}

void UserDBManager::Init(void* inInitScript) {
    if (_wasInit) return;
    _wasInit = true;
    initScript = inInitScript;
}

// On a failed open, database has not been assigned yet, hence the null test. A failure in a later
// step closes the live connection. LoadingStep does not retry until ResetForTests clears the flag.
void UserDBManager::Fail(const std::string& reason) {
    _loadFailed = true;
    _loadError = reason;
    engine::Log::Error("Error open user DB");
    engine::Log::Error(reason);
    // Close without another write; the load never completes.
    if (database) database->Close();
    _wasOpened = false;
}

bool UserDBManager::OpenDatabase() {
    const std::string path = DatabasePath();
    auto db = std::make_shared<SQLiteDB2>();
    try {
        // Every stored value is checked before anything is written, so a save that this
        // build cannot read is left exactly as it was.
        db->Open(path, true, kDefaultJournalMode, [](SQLiteDB2& opened) {
            for (const TableKind& kind : TableKinds())
                DBTable::VerifyStoredValues(opened, kind.name, kind.rowType);
        });
    } catch (const DBException& e) {
        Fail("Cannot load save '" + path + "': " + Reason(e));
        return false;
    }
    // Published only after opening and checking have both succeeded, so a failure above leaves the
    // member unassigned.
    database = std::move(db);
    _wasOpened = true;
    loadingProgress = 0;
    _loadingTableCount = 0;
    return true;
}

// Each constructor reads its rows through database, so the connection must be open before this is
// called.
void UserDBManager::ConstructTable(int index) {
    switch (index) {
        case 0: userDevice = std::make_unique<UserDeviceTable>(database); break;
        case 1: user = std::make_unique<UserTable>(database); break;
        case 2: userAreas = std::make_unique<UserAreaTable>(database); break;
        case 3: userRegions = std::make_unique<UserRegionTable>(database); break;
        case 4: userConnectors = std::make_unique<UserConnectorsTable>(database); break;
        case 5: userConnections = std::make_unique<UserConnectionsTable>(database); break;
        case 6: userBoosters = std::make_unique<UserBoosterTable>(database); break;
        default: break;
    }
    // The table-loaded step. The tamper guard is not part of this build, so a table
    // never reports a changed file.
    ++_loadingTableCount;
    // The cast keeps the division in float: after three tables the result is 3 / 7, about 0.43,
    // where integer division would stay at 0 until the seventh.
    loadingProgress = static_cast<float>(_loadingTableCount) / _loadingTableTotalCount;
    if (!initedTables.empty() && initedTables.back()->WasAbuseChange()) _isCheckChangeData = true;
}

void UserDBManager::LoadingStep() {
    if (!_wasInit || _wasInited || _loadFailed) return;
    try {
        // On success the same call goes on to build the first table. On failure OpenDatabase has
        // already recorded the reason through Fail.
        if (_tablesConstructed == 0 && !_wasOpened && !OpenDatabase()) return;
        if (_tablesConstructed < _loadingTableTotalCount) {
            // The old counter value is passed, so the indexes run from 0 to 6 and the counter
            // stands at 7 when building is done.
            ConstructTable(_tablesConstructed++);
            return;
        }
        // The _hooksRun test ties this check to the start of the hook phase. A mismatch is only
        // logged; the hooks still run for the tables that are listed.
        if (_hooksRun == 0 && initedTables.size() != static_cast<size_t>(_loadingTableTotalCount))
            engine::Log::Error("Error table count after load");
        if (_hooksRun < initedTables.size()) {
            // The downcast relies on each listed table deriving from WriteableDBTable2, as the
            // seven built here do.
            static_cast<WriteableDBTable2*>(initedTables[_hooksRun++])->OnLoadComplete();
            return;
        }
        _wasInited = true;
    } catch (const DBException& e) {
        Fail("Cannot load save '" + DatabasePath() + "': " + Reason(e));
    }
}

// After a finished load _wasInited stays true, so LoadingStep does not open the file again.
void UserDBManager::Shutdown() {
    if (!_wasOpened) return;
    _wasOpened = false;
    if (database) database->Close();
    database.reset();
}

void UserDBManager::ResetForTests() {
    Shutdown();
    // After a failed load Shutdown returns early, because Fail cleared _wasOpened while database
    // may still be set. It is therefore closed and released here too.
    if (database) database->Close();
    database.reset();
    userBoosters.reset();
    userConnections.reset();
    userConnectors.reset();
    userRegions.reset();
    userAreas.reset();
    user.reset();
    userDevice.reset();
    initedTables.clear();
    initScript = nullptr;
    loadingProgress = 0;
    _loadingTableCount = 0;
    _wasInit = _wasInited = _wasOpened = _isCheckChangeData = _loadFailed = false;
    _loadError.clear();
    _tablesConstructed = 0;
    _hooksRun = 0;
    // These events are static, so destroying the user table does not drop their subscribers.
    UserTable::onAddKey.Clear();
    UserTable::onRemoveKey.Clear();
    UserTable::onChangeKeyCount.Clear();
}

}  // namespace game
