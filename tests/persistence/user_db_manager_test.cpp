/*
 * Runs the static UserDBManager through whole game starts on a temporary save file: the stepwise
 * load, a fresh install, restarts, progress records, unreadable saves and shutdown. Init must come
 * first; then repeated LoadingStep calls open the database and build the tables, until either
 * WasInited or LoadFailed turns true. Tests change records through the tables and check them in
 * memory, in the rows of the file, or after a restart. Because the manager's state is static, the
 * fixture resets it around each test.
 */
#include "game/persistence/user_db_manager.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/log.h"
#include "game/core/game_settings.h"
#include "game/persistence/db_exception.h"
#include "save_files.h"

namespace {

using game::UserDBManager;

// Points the manager at dir and fixes the language and the starting coins, so a fresh player has
// known values: "German" and 77 coins.
class UserDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is reset before the data path changes, so no table or connection of an
        // earlier test is carried over.
        UserDBManager::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.Path());
        engine::Application::SetSystemLanguageOverride("German");
        game::GameSettings settings;
        settings.startCoins = 77;
        game::GameSettings::Override(settings);
        engine::Log::Clear();
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the manager is reset while the folder
        // object still exists. The language and settings overrides are global too and would
        // otherwise leak into other tests.
        UserDBManager::ResetForTests();
        engine::Application::SetSystemLanguageOverride("");
        game::GameSettings::Reset();
    }
    // Drives the load one frame at a time; returns the number of frames it took.
    int Load() {
        // Init just keeps the pointer, as the marker check in the schedule test shows, so any
        // address will do here.
        UserDBManager::Init(&dir);
        int frames = 0;
        // The limit of 100 frames ends a load that neither finishes nor fails, so that the test
        // fails instead of hanging. A normal load takes 15.
        while (!UserDBManager::WasInited() && !UserDBManager::LoadFailed() && frames < 100) {
            UserDBManager::LoadingStep();
            ++frames;
        }
        return frames;
    }
    // Ends this run and starts the next one on the same data folder.
    int Restart() {
        // The reset drops the state in memory but not the file, so whatever the next load shows
        // was read back from disk.
        UserDBManager::ResetForTests();
        return Load();
    }
    savetest::Rows Rows(const std::string& table) { return savetest::ReadRows(file, table); }

    savetest::TempDir dir;
    std::string file = dir.File("user.db");
};

TEST_F(UserDBManagerTest, LoadFollowsTheFrameSchedule) {
    EXPECT_EQ(UserDBManager::DatabasePath(), file);
    UserDBManager::LoadingStep();  // before Init: nothing happens
    EXPECT_FALSE(std::filesystem::exists(file));

    int marker = 0;
    UserDBManager::Init(&marker);
    UserDBManager::Init(nullptr);  // a second call changes nothing
    EXPECT_EQ(UserDBManager::initScript, &marker);

    // The first step after Init opens the database and builds the device table, one of seven,
    // hence a progress of 1/7. The player table follows only on the second step.
    UserDBManager::LoadingStep();
    EXPECT_TRUE(UserDBManager::database && UserDBManager::database->IsOpen());
    EXPECT_TRUE(UserDBManager::userDevice);
    EXPECT_FALSE(UserDBManager::user);
    EXPECT_FLOAT_EQ(UserDBManager::loadingProgress, 1.0f / 7);
    UserDBManager::LoadingStep();
    EXPECT_TRUE(UserDBManager::user);
    for (int i = 3; i <= 7; ++i) UserDBManager::LoadingStep();
    EXPECT_TRUE(UserDBManager::userBoosters);
    EXPECT_EQ(UserDBManager::_loadingTableCount, 7);
    EXPECT_FLOAT_EQ(UserDBManager::loadingProgress, 1.0f);
    // Full progress does not mean ready: after the seventh step the bar stands at 1.0, yet calls 8
    // to 14 must still report false. Only call 15 completes the load, which is the frame count the
    // other tests expect from Load.
    for (int i = 8; i <= 14; ++i) {
        UserDBManager::LoadingStep();
        EXPECT_FALSE(UserDBManager::WasInited()) << "call " << i;
    }
    UserDBManager::LoadingStep();
    EXPECT_TRUE(UserDBManager::WasInited());
    EXPECT_EQ(UserDBManager::initedTables.size(), 7u);
    // Tables are registered in the order they are built, so the player table stands at index 1,
    // after the device table.
    EXPECT_EQ(UserDBManager::initedTables[1], UserDBManager::user.get());
    EXPECT_FALSE(engine::Log::Contains("Error table count after load"));

    // A fresh file holds the seven tables.
    for (const char* t : {"UserDevice", "User", "UserArea", "UserRegion", "UserConnectors",
                          "UserConnections", "UserBooster"})
        EXPECT_TRUE(UserDBManager::database->TableExists(t)) << t;
}

TEST_F(UserDBManagerTest, FreshInstallInitialisesThePlayer) {
    engine::DateTime before = engine::Clock::Now();
    EXPECT_EQ(Load(), 15);
    auto* u = UserDBManager::user->Current();
    EXPECT_EQ(u->id, 1);
    EXPECT_TRUE(u->firstInitDone);
    EXPECT_EQ(u->coinsCount, game::Coins(77));
    EXPECT_EQ(static_cast<int>(u->level), 0);
    EXPECT_EQ(static_cast<int>(u->keyCount), 0);
    EXPECT_EQ(static_cast<int>(u->freeCountryIndex), -1);
    EXPECT_TRUE(u->isMusic && u->isSound && u->isVibration && u->expRecalculated);
    EXPECT_FALSE(u->completeTutorial || u->isRateGame || u->isTutorialComplete);
    EXPECT_EQ(u->language, "German");
    EXPECT_EQ(u->firstInitVersion, engine::Application::Version());
    EXPECT_GE(u->tableCreateTime.seconds, before.seconds);

    auto rows = Rows("User");
    EXPECT_EQ(savetest::At(rows, 1, "coinsCount"), "77");
    EXPECT_EQ(savetest::At(rows, 1, "freeCountryIndex"), "-1");
    EXPECT_EQ(savetest::At(rows, 1, "language"), "German");
    EXPECT_EQ(savetest::At(rows, 1, "showRateUsDateTime"), "0");
    EXPECT_EQ(savetest::At(rows, 1, "firstInitDone"), "True");
    // A record is stored as one row per field, so a single player gives as many rows as the table
    // has field names.
    EXPECT_EQ(rows.size(), UserDBManager::user->FieldNames().size());
    EXPECT_EQ(savetest::At(Rows("UserDevice"), 1, "deviceId"), engine::Application::DeviceUniqueIdentifier());
}

TEST_F(UserDBManagerTest, SecondStartKeepsThePlayerEvenWithNoCoinsLeft) {
    Load();
    auto* u = UserDBManager::user->Current();
    // A balance of zero is the edge case here: it must not be taken for a new player, which would
    // bring back the 77 starting coins.
    u->coinsCount = game::Coins(0);
    u->language = "French";
    u->Save();
    std::string device = UserDBManager::userDevice->Current()->deviceId;

    EXPECT_EQ(Restart(), 15);
    // The record is fetched again because Restart discarded the tables that held the old one.
    u = UserDBManager::user->Current();
    EXPECT_EQ(u->coinsCount, game::Coins(0));
    EXPECT_EQ(u->language, "French");
    EXPECT_EQ(UserDBManager::userDevice->Current()->deviceId, device);
    EXPECT_EQ(UserDBManager::user->Count(), 1);
}

TEST_F(UserDBManagerTest, KeysAreAddedAndRemovedWithEvents) {
    Load();
    auto* table = UserDBManager::user.get();
    std::vector<std::string> seen;
    int key = 0;
    game::UserTable::onAddKey.Add(&key, [&](int n) { seen.push_back("add " + std::to_string(n)); });
    game::UserTable::onRemoveKey.Add(&key, [&](int n) { seen.push_back("remove " + std::to_string(n)); });
    game::UserTable::onChangeKeyCount.Add(&key, [&](int n) { seen.push_back("change " + std::to_string(n)); });

    struct Step { const char* op; int count; bool result; int keysAfter; };
    // The count goes 0, 0, 2 through the adds, as adding 0 or -3 does nothing. Removing 3 of 2
    // keys, 0 or -1 is refused, and removing 2 brings it back to 0. The result column is compared
    // for "remove" only.
    const Step steps[] = {
        {"add", 0, true, 0},  {"add", -3, true, 0},    {"add", 2, true, 2},
        {"remove", 3, false, 2}, {"remove", 0, false, 2}, {"remove", -1, false, 2},
        {"remove", 2, true, 0},
    };
    for (const Step& s : steps) {
        if (std::string(s.op) == "add") table->AddKey(s.count);
        else EXPECT_EQ(table->RemoveKey(s.count), s.result) << s.op << " " << s.count;
        EXPECT_EQ(static_cast<int>(table->Current()->keyCount), s.keysAfter) << s.op << " " << s.count;
    }
    // Only the two steps that changed the count raise events, each followed by a change event. The
    // remove handler receives the keys left, 0, not the 2 taken.
    EXPECT_EQ(seen, (std::vector<std::string>{"add 2", "change 2", "remove 0", "change 0"}));
    table->AddKey(5);
    // AddKey stores the new count itself; no Save is called here.
    EXPECT_EQ(savetest::At(Rows("User"), 1, "keyCount"), "5");
}

TEST_F(UserDBManagerTest, NetworkRecordsRoundTripAndNewGameClearsThem) {
    Load();
    UserDBManager::userAreas->OpenArea(0);
    UserDBManager::userAreas->OpenArea(3);
    UserDBManager::userRegions->OpenRegion({5, 0, true});
    UserDBManager::userRegions->OpenRegion({2, 1, false});
    UserDBManager::userConnectors->SaveConnector({12, 1, 0, -1});
    // Saving connector 12 again replaces its data, and so does the second save of booster 1 below.
    // Connections behave differently: both that start at 4 are kept.
    UserDBManager::userConnectors->SaveConnector({12, 2, 3, 4});
    UserDBManager::userConnections->SaveConnection({4, 9, {1.5f, -2.25f}});
    UserDBManager::userConnections->SaveConnection({1, 4, {0, 0}});
    UserDBManager::userConnections->SaveConnection({4, 6, {3, 3}});
    UserDBManager::userBoosters->SaveBooster(1, {100, game::Coins(1000)});
    // 2 to the power 80 does not fit a 64-bit integer, so this checks that larger coin amounts
    // survive the file.
    UserDBManager::userBoosters->SaveBooster(1, {105, game::Coins::Pow(2, 80)});

    Restart();
    EXPECT_TRUE(UserDBManager::userAreas->IsAreaOpen(3));
    EXPECT_FALSE(UserDBManager::userAreas->IsAreaOpen(1));
    // Regions come back in ascending id order from the file.
    EXPECT_EQ(UserDBManager::userRegions->GetOpenRegionsInfo(),
              (std::vector<game::OpenRegionInfo>{{2, 1, false}, {5, 0, true}}));
    EXPECT_EQ(UserDBManager::userConnectors->GetConnectorInfo(12), (game::ConnectorInfo{12, 2, 3, 4}));
    EXPECT_FALSE(UserDBManager::userConnectors->GetConnectorInfo(13));
    // Connections come back in the order they were saved, 9 before 6, not sorted by their second
    // id.
    EXPECT_EQ(UserDBManager::userConnections->GetConnections(4),
              (std::vector<game::Connection>{{4, 9, {1.5f, -2.25f}}, {4, 6, {3, 3}}}));
    // The lookup goes by the first id only: 9 occurs just as the far end of a connection, so
    // nothing is found.
    EXPECT_TRUE(UserDBManager::userConnections->GetConnections(9).empty());
    auto booster = UserDBManager::userBoosters->LoadBooster(1);
    ASSERT_TRUE(booster);
    EXPECT_EQ(*booster, (game::BoosterInfo{105, game::Coins::Pow(2, 80)}));
    EXPECT_FALSE(UserDBManager::userBoosters->LoadBooster(2));

    // A rail built after the restart continues the numbering.
    UserDBManager::userConnections->SaveConnection({4, 7, {0, 0}});
    // Three connections were saved before the restart, so the new one must get id 4. Starting
    // again at 1 would overwrite an old record.
    EXPECT_EQ(savetest::At(Rows("UserConnections"), 4, "secondID"), "7");

    // New game: the five progress tables are emptied, the player stays.
    UserDBManager::userAreas->DeleteAll();
    UserDBManager::userRegions->DeleteAll();
    UserDBManager::userConnectors->DeleteAll();
    UserDBManager::userConnections->DeleteAll();
    UserDBManager::userBoosters->DeleteAll();
    for (const char* t : {"UserArea", "UserRegion", "UserConnectors", "UserConnections", "UserBooster"})
        EXPECT_TRUE(Rows(t).empty()) << t;
    EXPECT_FALSE(Rows("User").empty());
    Restart();
    EXPECT_EQ(UserDBManager::user->Current()->coinsCount, game::Coins(77));
    EXPECT_TRUE(UserDBManager::userRegions->GetOpenRegionsInfo().empty());
}

TEST_F(UserDBManagerTest, UserDeleteAllForgetsTheCachedPlayer) {
    Load();
    auto* table = UserDBManager::user.get();
    table->Current()->coinsCount = game::Coins(5000);
    table->Current()->Save();
    table->DeleteAll();
    // With the cache cleared, Current makes a new record. It has 0 coins rather than 77, because
    // the starting coins come from the load and not from the table.
    auto* fresh = table->Current();
    EXPECT_EQ(fresh->id, 2) << "automatic ids continue the old numbering";
    EXPECT_EQ(fresh->coinsCount, game::Coins(0));
    EXPECT_EQ(table->Count(), 1);
}

TEST_F(UserDBManagerTest, UnreadableSaveIsReportedAndLeftByteForByte) {
    // A save of a build that wrote a level as text, built by hand in the old journal mode.
    const std::string badValue =
        "CREATE TABLE User (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));"
        "INSERT INTO User VALUES (1, 'id', '1'), (1, 'firstInitDone', 'True'), (1, 'level', 'ten');";
    const std::string badLaterTable =
        "CREATE TABLE UserBooster (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));"
        "INSERT INTO UserBooster VALUES (1, 'id', '1'), (1, 'cost', '1.5e3');";
    // A case uses either sql or bytes: an empty sql means that the raw bytes are written as the
    // file.
    struct Case { const char* name; std::string sql; std::string bytes; const char* reason; };
    const Case cases[] = {
        {"garbage", "", "not a database at all, just some bytes\n", "file is not a database"},
        {"value", badValue, "", "table 'User' id 1 field 'level': 'ten' is not a int"},
        {"later table", badLaterTable, "", "table 'UserBooster' id 1 field 'cost': '1.5e3' is not a coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDBManager::ResetForTests();
        engine::Log::Clear();
        // The cases share one path, so the file of the previous case has to go before the next is
        // built.
        std::filesystem::remove(file);
        if (c.sql.empty()) savetest::WriteBytes(file, c.bytes);
        else savetest::RunSql(file, c.sql);
        const std::string before = savetest::ReadBytes(file);

        Load();
        // Failure is final: further steps must neither retry the load nor complete it.
        for (int i = 0; i < 20; ++i) UserDBManager::LoadingStep();
        EXPECT_TRUE(UserDBManager::LoadFailed());
        EXPECT_FALSE(UserDBManager::WasInited());
        // This holds for the UserBooster case as well: a bad value in another table also leaves no
        // player table that could be used or saved.
        EXPECT_FALSE(UserDBManager::user);
        EXPECT_NE(UserDBManager::LoadError().find(file), std::string::npos) << UserDBManager::LoadError();
        EXPECT_NE(UserDBManager::LoadError().find(c.reason), std::string::npos) << UserDBManager::LoadError();
        EXPECT_TRUE(engine::Log::Contains("Error open user DB", engine::LogLevel::Error));

        UserDBManager::ResetForTests();
        // The comparison comes after the reset, so a write made while closing would be noticed
        // too.
        EXPECT_EQ(savetest::ReadBytes(file), before);
        EXPECT_FALSE(std::filesystem::exists(file + "-journal"));
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    }
}

TEST_F(UserDBManagerTest, FolderThatCannotHoldTheSaveNeverFinishesLoading) {
    // The parent folders do not exist, so the database file cannot be created and the open fails.
    engine::Application::SetPersistentDataPath(dir.File("missing/folder"));
    Load();
    EXPECT_TRUE(UserDBManager::LoadFailed());
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_TRUE(engine::Log::Contains("Error open user DB", engine::LogLevel::Error));
}

TEST_F(UserDBManagerTest, ShutdownClosesAndLaterSavesAreRefused) {
    Load();
    auto* u = UserDBManager::user->Current();
    UserDBManager::Shutdown();
    EXPECT_FALSE(UserDBManager::database);
    // The record is still used after Shutdown, so Shutdown must leave the tables and their records
    // alive. Only then can a late Save end in an exception instead of reaching freed memory.
    u->coinsCount = game::Coins(1);
    EXPECT_THROW(u->Save(), game::DBException);
    UserDBManager::Shutdown();  // a second call is harmless
}

}  // namespace
