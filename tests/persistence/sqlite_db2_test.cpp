/*
 * Exercises SQLiteDB2 on real files in a temporary folder: refusals and their exact messages,
 * nested transactions, bound text, journal modes, and files that must stay untouched when Open
 * fails. The usual path is Open, then SQL through Exec or Query, then a check of the returned
 * values or of the file itself. Where the file is what matters, a second connection or a byte
 * comparison does the checking, so the state of the object under test cannot hide an error.
 */
#include "game/persistence/sqlite_db2.h"

#include <gtest/gtest.h>

#include "game/persistence/db_exception.h"
#include "save_files.h"

using game::DBException;
using game::JournalMode;
using game::SQLiteDB2;

namespace {

// Runs fn and returns the text of the DBException it throws. The closing marker makes a call that
// wrongly succeeds fail the comparison with a readable value; an exception of another type is not
// caught here and fails the test.
std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const DBException& e) {
        return e.what();
    }
    return "<no exception>";
}

class SQLiteDB2Test : public ::testing::Test {
protected:
    // The member order matters: file is built from dir, and db is destroyed before dir.
    savetest::TempDir dir;
    std::string file = dir.File("test.db");
    SQLiteDB2 db;
};

TEST_F(SQLiteDB2Test, MisuseThrowsTheDbMessages) {
    EXPECT_EQ(MessageOf([&] { db.Open(file, false); }), "DB: '" + file + "' no such db");
    // With false as second argument, Open must refuse a missing file without leaving an empty one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(MessageOf([&] { db.BeginTransaction(); }), "DB: not ready");
    EXPECT_EQ(MessageOf([&] { db.Exec("SELECT 1;"); }), "DB: not ready");

    db.Open(file, true);
    EXPECT_EQ(MessageOf([&] { db.Open(file, true); }), "DB: '" + file + "' already opened");
    EXPECT_EQ(MessageOf([&] { db.EndTransaction(); }), "DB: unexpected EndTransaction");

    std::string missingDir = dir.File("no/such/dir/x.db");
    SQLiteDB2 other;
    EXPECT_EQ(MessageOf([&] { other.Open(missingDir, true); }), "DB: '" + missingDir + "' open error");
    EXPECT_FALSE(other.IsOpen());
}

TEST_F(SQLiteDB2Test, KeptStatementRefusesUseAfterClose) {
    db.Open(file, true);
    db.Exec("CREATE TABLE t (v TEXT);");
    auto q = db.PrepareQuery("SELECT v FROM t;");
    db.Close();
    EXPECT_TRUE(q->IsReleased());
    EXPECT_EQ(MessageOf([&] { q->Step(); }), "DB: not ready");
}

TEST_F(SQLiteDB2Test, NestedTransactionsCommitOnceAtTheOutermostEnd) {
    db.Open(file, true);
    db.Exec("CREATE TABLE t (v TEXT);");
    db.BeginTransaction();
    db.BeginTransaction();
    // The second argument fills the numbered placeholders of the SQL text, the third is bound to
    // the question marks; this call needs only the latter.
    db.Exec("INSERT INTO t VALUES (?);", {}, {std::string("a")});
    db.EndTransaction();
    // Still inside the outer transaction: another connection sees nothing yet.
    EXPECT_EQ(db.TransactionDepth(), 1);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    auto count = [&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(reader, "SELECT count(*) FROM t;", -1, &s, nullptr);
        sqlite3_step(s);
        int n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    EXPECT_EQ(count(), 0);
    db.EndTransaction();
    EXPECT_EQ(count(), 1);
    sqlite3_close(reader);

    db.BeginTransaction();
    db.BeginTransaction();
    db.Exec("INSERT INTO t VALUES ('b');");
    // One rollback at depth 2 ends both levels, so 'b' is discarded and the count below stays at
    // the one row committed earlier.
    db.RollbackTransaction();
    EXPECT_EQ(db.TransactionDepth(), 0);
    auto q = db.Query("SELECT count(*) AS n FROM t;");
    ASSERT_TRUE(q->Step());
    EXPECT_EQ(q->GetInt("n"), 1);
}

TEST_F(SQLiteDB2Test, BoundTextIsStoredExactly) {
    db.Open(file, true);
    db.Exec("CREATE TABLE {0} (k TEXT, v TEXT);", {"t"});
    const std::string tricky = "it's \"quoted\"; DROP TABLE t; -- {0} ünï";
    EXPECT_EQ(db.Exec("INSERT INTO t VALUES (?, ?);", {}, {tricky, tricky}), 1);
    auto q = db.Query("SELECT k, v FROM t WHERE k = ?;", {}, {tricky});
    ASSERT_TRUE(q->Step());
    EXPECT_EQ(q->GetString("v"), tricky);
    EXPECT_FALSE(q->Step());
    EXPECT_EQ(MessageOf([&] { q->GetString("missing"); }).rfind("DB: no column 'missing'", 0), 0u);
}

TEST_F(SQLiteDB2Test, JournalModeIsASettingOfOpen) {
    struct Case { JournalMode mode; const char* expected; };
    for (Case c : {Case{JournalMode::Wal, "wal"}, Case{JournalMode::Delete, "delete"}}) {
        SQLiteDB2 d;
        // WAL mode is stored in the database file, so each mode gets a file of its own.
        d.Open(dir.File(std::string("j_") + c.expected + ".db"), true, c.mode);
        auto q = d.Query("PRAGMA journal_mode;");
        ASSERT_TRUE(q->Step());
        EXPECT_EQ(q->GetString(0), c.expected);
        auto enc = d.Query("PRAGMA encoding;");
        ASSERT_TRUE(enc->Step());
        EXPECT_EQ(enc->GetString(0), "UTF-8");
    }
}

TEST_F(SQLiteDB2Test, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
    struct Case { const char* name; std::string bytes; };
    // The last case has a valid 16-byte signature followed by 4080 filler bytes, 4096 in total.
    // The explicit length 16 keeps the NUL that ends the signature, at which a plain C string
    // would stop.
    const Case cases[] = {
        {"text", "this is my shopping list, not a save\n"},
        {"short", "SQLite"},
        {"bad pages", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string f = dir.File(std::string(c.name) + ".db");
        savetest::WriteBytes(f, c.bytes);
        SQLiteDB2 d;
        try {
            d.Open(f, true);
            ADD_FAILURE() << "opened";
        } catch (const DBException& e) {
            EXPECT_EQ(std::string(e.what()), "DB: '" + f + "' open error");
            EXPECT_FALSE(e.Detail().empty());
        }
        EXPECT_FALSE(d.IsOpen());
        EXPECT_EQ(savetest::ReadBytes(f), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(f + "-journal"));
        EXPECT_FALSE(std::filesystem::exists(f + "-wal"));
    }
}

TEST_F(SQLiteDB2Test, VerifyRunsBeforeAnythingIsWritten) {
    savetest::RunSql(file, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('x');");
    std::string before = savetest::ReadBytes(file);
    // The callback gets the connection already open and readable. Its exception must come out of
    // Open and leave db closed, before the requested WAL mode reaches the file.
    EXPECT_THROW(db.Open(file, true, JournalMode::Wal,
                         [](SQLiteDB2& opened) {
                             EXPECT_TRUE(opened.TableExists("t"));
                             throw DBException("DB: refused", "refused");
                         }),
                 DBException);
    EXPECT_FALSE(db.IsOpen());
    // The journal mode was not switched to WAL: the header is unchanged.
    EXPECT_EQ(savetest::ReadBytes(file), before);
}

TEST(SQLiteDB2Format, ReplacesNumberedPlaceholdersOnly) {
    EXPECT_EQ(SQLiteDB2::Format("DELETE FROM {0} WHERE id = {1};", {"User", "7"}),
              "DELETE FROM User WHERE id = 7;");
    // With two arguments, {1}{0} becomes "ba"; {x} and {} have no number and {5} is out of range,
    // so they stay as written.
    EXPECT_EQ(SQLiteDB2::Format("{1}{0}{x}{}{5}", {"a", "b"}), "ba{x}{}{5}");
}

}  // namespace
