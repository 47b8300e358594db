/*
 * Tests the writeable table and its records with a small NoteRecord type, stored as one row per id
 * and field. Records are made or found through the table, changed directly and written by Save,
 * which sends only fields that differ from what was last written or read. The checks compare three
 * views: the records in memory, the rows of the file, and the connection's running total of
 * changes. Reopen plays the part of a new game run, and raw SQL from outside creates states that
 * the table would not write itself.
 */
#include "game/persistence/writeable_db_table2.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/persistence/db_exception.h"
#include "game/persistence/user_db_manager.h"
#include "save_files.h"

namespace {

using game::DBException;
using game::DBField;
using game::DBFieldList;
using game::DBRecord;
using game::SQLiteDB2;

// A record with one field of most stored types.
class NoteRecord final : public game::WriteableDBRecord {
public:
    // The defaults of text and count are not empty or zero, so a field missing from the file can
    // be told from one that was cleared.
    std::string text = "default";
    int count = 5;
    bool done = false;
    engine::DateTime when;
    game::Coins price;
    game::Guarded<double> weight;

    // Builds the list on the first call and then returns the same one. The strings are the names
    // stored in the file: after a rename, old rows would count as unknown and the field would fall
    // back to its default. WithId puts the inherited id last.
    static const DBFieldList& Fields() {
        using R = NoteRecord;
        static const DBFieldList fields = WithId({
            DBField<R>("text", &R::text), DBField<R>("count", &R::count),
            DBField<R>("done", &R::done), DBField<R>("when", &R::when),
            DBField<R>("price", &R::price), DBField<R>("weight", &R::weight)});
        return fields;
    }
    // The copy constructor takes over new members without a change here; to be stored, a member
    // also needs an entry in Fields.
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<NoteRecord>(*this); }
};

class NoteTable final : public game::WriteableDBTable2 {
public:
    explicit NoteTable(std::shared_ptr<SQLiteDB2> db)
        : WriteableDBTable2(std::move(db), "Notes", game::DBRowType::Of<NoteRecord>("NoteRecord"), true) {
        // Loading happens inside the constructor, so a stored value that cannot be parsed makes
        // the construction itself throw.
        LoadDataFromDisk();
    }
};

class WriteableDBTable2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Each NoteTable enters itself in the manager's static initedTables, so the manager is
        // reset before and after each test.
        game::UserDBManager::ResetForTests();
        Reopen();
    }
    void TearDown() override {
        table.reset();
        game::UserDBManager::ResetForTests();
    }
    // Closes and opens the file again, as a new run of the game would.
    void Reopen() {
        table.reset();
        // On the first call, from SetUp, there is no connection yet. Later the table goes first,
        // then its connection, and the new table loads from the file.
        if (db) db->Close();
        db = std::make_shared<SQLiteDB2>();
        db->Open(file, true);
        table = std::make_unique<NoteTable>(db);
    }
    savetest::Rows Rows() { return savetest::ReadRows(file, "Notes"); }

    savetest::TempDir dir;
    std::string file = dir.File("notes.db");
    std::shared_ptr<SQLiteDB2> db;
    std::unique_ptr<NoteTable> table;
};

TEST_F(WriteableDBTable2Test, FreshFileHasAnEmptyTableAndFirstIdIsOne) {
    EXPECT_EQ(table->Count(), 0);
    EXPECT_TRUE(db->TableExists("Notes"));
    EXPECT_TRUE(Rows().empty());
    auto* n = table->MakeNewObject<NoteRecord>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->id, 1);
    EXPECT_EQ(table->MakeNewObject<NoteRecord>()->id, 2);
    // Own fields in declaration order, inherited id last; the table registered itself.
    EXPECT_EQ(table->FieldNames(),
              (std::vector<std::string>{"text", "count", "done", "when", "price", "weight", "id"}));
    EXPECT_EQ(game::UserDBManager::initedTables.back(), table.get());
}

TEST_F(WriteableDBTable2Test, SaveWritesEveryFieldOnceThenOnlyChangedOnes) {
    auto* n = table->MakeNewObject<NoteRecord>();
    n->text = "it's Joe's line";
    n->price = game::Coins::Pow(7, 40);
    n->weight = 0.1;
    int64_t start = db->TotalChanges();
    n->Save();
    // Seven changes are the six own fields plus the id. Changing count then adds 1, giving 8, and
    // SaveAll writes the seven again whatever their state, giving 15.
    EXPECT_EQ(db->TotalChanges() - start, 7);
    n->Save();
    EXPECT_EQ(db->TotalChanges() - start, 7) << "an unchanged record wrote rows";
    n->count = 6;
    n->Save();
    EXPECT_EQ(db->TotalChanges() - start, 8);
    n->SaveAll();
    EXPECT_EQ(db->TotalChanges() - start, 15);

    auto rows = Rows();
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(savetest::At(rows, 1, "text"), "it's Joe's line");
    EXPECT_EQ(savetest::At(rows, 1, "count"), "6");
    EXPECT_EQ(savetest::At(rows, 1, "done"), "False");
    EXPECT_EQ(savetest::At(rows, 1, "when"), "0");
    // The short text "0.1" must still read back as exactly the same double, which is checked after
    // the reopen.
    EXPECT_EQ(savetest::At(rows, 1, "weight"), "0.1");
    EXPECT_EQ(savetest::At(rows, 1, "id"), "1");

    Reopen();
    auto* back = table->GetObjectById<NoteRecord>(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "it's Joe's line");
    EXPECT_EQ(back->count, 6);
    EXPECT_EQ(back->price, game::Coins::Pow(7, 40));
    EXPECT_EQ(static_cast<double>(back->weight), 0.1);
    // What was read counts as written: a save after the reload writes nothing.
    int64_t reloaded = db->TotalChanges();
    back->Save();
    EXPECT_EQ(db->TotalChanges(), reloaded);
}

TEST_F(WriteableDBTable2Test, UnknownStoredFieldIsIgnoredAndMissingFieldKeepsDefault) {
    savetest::RunSql(file,
                     "INSERT INTO Notes VALUES (3, 'id', '3'), (3, 'text', 'kept'),"
                     " (3, 'retiredField', 'whatever'), (3, 'h_hash', 'zzz'), (0, 'text', 'zero');");
    Reopen();
    // Only id 3 becomes a record: the row with id 0 is skipped, and the two field names unknown to
    // NoteRecord do not stop the load.
    ASSERT_EQ(table->Count(), 1);
    auto* n = table->GetObjectByIndex<NoteRecord>(0);
    EXPECT_EQ(n->id, 3);
    EXPECT_EQ(n->text, "kept");
    EXPECT_EQ(n->count, 5);
    EXPECT_EQ(table->GetObjectById<NoteRecord>(0), nullptr);
    // The never-stored fields are written by the next save; the stray rows stay.
    n->Save();
    auto rows = Rows();
    EXPECT_EQ(savetest::At(rows, 3, "count"), "5");
    EXPECT_EQ(savetest::At(rows, 3, "retiredField"), "whatever");
}

TEST_F(WriteableDBTable2Test, AutomaticIdsContinueAfterRestartAndAfterDeleteAll) {
    for (int i = 0; i < 3; ++i) table->MakeNewObject<NoteRecord>()->Save();
    table->GetObjectById<NoteRecord>(3)->Delete();
    // This row is written behind the table's back, so it is seen only after Reopen. Ids 1, 2 and 9
    // are then loaded, which puts 9 at index 2 and makes 10 the next automatic id.
    savetest::RunSql(file, "INSERT INTO Notes VALUES (9, 'id', '9');");
    Reopen();
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(table->IndexOf(9), 2);
    EXPECT_EQ(table->MakeNewObject<NoteRecord>()->id, 10);
    table->DeleteAll();
    EXPECT_EQ(table->Count(), 0);
    EXPECT_TRUE(Rows().empty());
    // The numbering lives on in memory after DeleteAll: 10 was handed out, though never saved, so
    // 11 follows.
    EXPECT_EQ(table->MakeNewObject<NoteRecord>()->id, 11);
}

TEST_F(WriteableDBTable2Test, DeleteAllThenSavingAnOldIdWritesAllFields) {
    auto* n = table->MakeNewObject<NoteRecord>(4);
    n->text = "first life";
    n->Save();
    table->DeleteAll();
    auto* again = table->MakeNewObject<NoteRecord>(4);
    ASSERT_NE(again, nullptr);
    again->text = "second life";
    again->Save();
    // If the table still remembered the values written for the first id 4, unchanged ones such as
    // count 5 would be skipped and fewer than seven rows stored.
    EXPECT_EQ(Rows().size(), 7u);
    Reopen();
    auto* back = table->GetObjectById<NoteRecord>(4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "second life");
    EXPECT_EQ(back->count, 5);
}

TEST_F(WriteableDBTable2Test, DeleteObjectOfUnknownIdLeavesTheFileUnchanged) {
    savetest::RunSql(file, "INSERT INTO Notes VALUES (20, 'id', '20');");
    // Row 20 exists in the file but not in memory (this table was loaded before).
    int64_t before = db->TotalChanges();
    // Deletion goes by the records in memory, so 20, present only in the file, is treated like 77,
    // which exists nowhere.
    table->DeleteObject(20);
    table->DeleteObject(77);
    EXPECT_EQ(db->TotalChanges(), before);
    EXPECT_EQ(Rows().size(), 1u);

    auto* n = table->MakeNewObject<NoteRecord>();
    n->Save();
    table->DeleteObject(n->id);
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(WriteableDBTable2Test, IdBelowOneIsRefusedAndATakenIdGivesTheExistingRecord) {
    engine::Log::Clear();
    EXPECT_EQ(table->MakeNewObject<NoteRecord>(0), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Cannot use id=0 in database", engine::LogLevel::Error));
    EXPECT_EQ(table->MakeNewObject<NoteRecord>(-2), nullptr);
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(table->MaxId(), 0);

    auto* a = table->MakeNewObject<NoteRecord>(8);
    EXPECT_EQ(table->MaxId(), 0) << "an explicit id does not move the automatic numbering";
    // The second request for id 8 returns the same pointer and adds no record.
    EXPECT_EQ(table->MakeNewObject<NoteRecord>(8), a);
    EXPECT_EQ(table->Count(), 1);
}

TEST_F(WriteableDBTable2Test, UnparsableStoredValueFailsTheLoadWithTableIdAndField) {
    savetest::RunSql(file, "INSERT INTO Notes VALUES (2, 'id', '2'), (2, 'count', 'seven');");
    // Reopen is not used here because it would build the table outside the try block, where the
    // expected exception would escape.
    table.reset();
    db->Close();
    db = std::make_shared<SQLiteDB2>();
    db->Open(file, true);
    try {
        NoteTable t(db);
        ADD_FAILURE() << "loaded";
    } catch (const DBException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "DB: cannot read table 'Notes' id 2 field 'count': 'seven' is not a int");
    }
    // The same check is available without building a table. A table that does not exist yet
    // passes, as there are no values to read.
    EXPECT_THROW(NoteTable::VerifyStoredValues(*db, "Notes", game::DBRowType::Of<NoteRecord>("n")),
                 DBException);
    EXPECT_NO_THROW(NoteTable::VerifyStoredValues(*db, "Missing", game::DBRowType::Of<NoteRecord>("n")));
}

TEST_F(WriteableDBTable2Test, FailedSaveRollsBackAndIsRetriedInFull) {
    auto* n = table->MakeNewObject<NoteRecord>();
    n->Save();
    n->text = "changed";
    // Another writer holds the file: this save cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(n->Save(), DBException);
    EXPECT_EQ(db->TransactionDepth(), 0);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed save must not mark text as written; otherwise this save would see no difference
    // and the file would keep the old text.
    n->Save();
    EXPECT_EQ(savetest::At(Rows(), 1, "text"), "changed");
}

TEST_F(WriteableDBTable2Test, UseAfterCloseThrowsNotReady) {
    auto* n = table->MakeNewObject<NoteRecord>();
    // Only the connection is closed; the table still owns n, so the pointer stays valid and Save
    // reaches the closed database.
    db->Close();
    try {
        n->Save();
        ADD_FAILURE() << "saved";
    } catch (const DBException& e) {
        EXPECT_EQ(std::string(e.what()), "DB: not ready");
    }
}

}  // namespace
