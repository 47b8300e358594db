#pragma once
// A thin wrapper over one SQLite connection: statement formatting, kept statements,
// nested transactions. Table names and numeric ids are formatted into statement text
// by trusted code only; field names and values always travel as bound parameters.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace game {

class SQLiteDB2;

// A bound parameter: integers bind as INTEGER, texts as TEXT (stored exactly).
using DBBindArg = std::variant<int64_t, std::string>;

// How SQLite keeps its journal. Wal (with synchronous NORMAL) makes a save about 30
// times cheaper than the rollback journal on this kind of storage (see bench/persistence)
// and leaves "-wal" and "-shm" files beside the database while it is open.
enum class JournalMode { Wal, Delete };
constexpr JournalMode kDefaultJournalMode = JournalMode::Wal;

// A prepared statement. Owned by whoever prepared it (kept by tables across saves);
// the connection finalises every open statement when it closes.
class SQLiteQuery2 {
public:
    ~SQLiteQuery2();
    SQLiteQuery2(const SQLiteQuery2&) = delete;
    SQLiteQuery2& operator=(const SQLiteQuery2&) = delete;

    // Rewinds the statement and binds new parameters (1-based, in order).
    void Rebind(const std::vector<DBBindArg>& bindArgs);
    // Advances one row; false at the end. Throws DBException on a SQLite error.
    bool Step();
    // Runs to completion; returns the rows changed by this statement.
    int Run();
    std::string GetString(const std::string& field) const;
    int GetInt(const std::string& field) const;
    int64_t GetInt64(const std::string& field) const;
    std::string GetString(int column) const;
    int GetInt(int column) const;
    bool IsReleased() const { return _stmt == nullptr; }
    void Release();

private:
    friend class SQLiteDB2;
    SQLiteQuery2(SQLiteDB2* db, sqlite3_stmt* stmt, std::string text);
    int Column(const std::string& field) const;
    void CheckReady() const;

    SQLiteDB2* _db;
    sqlite3_stmt* _stmt;
    std::string _text;
    std::unordered_map<std::string, int> _columns;
};

class SQLiteDB2 {
public:
    SQLiteDB2() = default;
    ~SQLiteDB2();
    SQLiteDB2(const SQLiteDB2&) = delete;
    SQLiteDB2& operator=(const SQLiteDB2&) = delete;

    // Runs after the file is known to be a readable database and before anything is
    // written to it (journal mode, tables); throwing here leaves the file untouched.
    using VerifyFn = std::function<void(SQLiteDB2&)>;

    // Opens the file (creating it when `createIfNotExist`), then sets UTF-8 text
    // encoding and the journal mode. A file that is not a SQLite database is refused
    // without being changed: "DB: '<file>' open error", with the reason in Detail().
    void Open(const std::string& filename, bool createIfNotExist,
              JournalMode journalMode = kDefaultJournalMode, const VerifyFn& verify = {});
    // Releases every open statement and closes the connection. Safe when closed.
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    const std::string& FileName() const { return _fileName; }

    // Formats `queryFormat` ({0}, {1}, ... from `queryFormatArgs`), runs it to completion
    // and returns the number of rows it changed.
    int Exec(const std::string& queryFormat, const std::vector<std::string>& queryFormatArgs = {},
             const std::vector<DBBindArg>& queryBindArgs = {});
    // A prepared statement, owned by the caller.
    std::unique_ptr<SQLiteQuery2> PrepareQuery(const std::string& queryFormat,
                                               const std::vector<std::string>& queryFormatArgs = {},
                                               const std::vector<DBBindArg>& queryBindArgs = {});
    std::unique_ptr<SQLiteQuery2> Query(const std::string& queryFormat,
                                        const std::vector<std::string>& queryFormatArgs = {},
                                        const std::vector<DBBindArg>& queryBindArgs = {}) {
        return PrepareQuery(queryFormat, queryFormatArgs, queryBindArgs);
    }
    bool TableExists(const std::string& tableName);

    // Nested transactions: only the outermost Begin/End issue BEGIN and COMMIT.
    void BeginTransaction();
    void EndTransaction();
    // Abandons the whole transaction, however deeply nested.
    void RollbackTransaction();
    int TransactionDepth() const { return _transactions; }

    // Rows changed since the connection was opened (tests count writes with it).
    int64_t TotalChanges() const;
    // Replaces {0}, {1}, ... in `format` by the arguments.
    static std::string Format(const std::string& format, const std::vector<std::string>& args);

private:
    friend class SQLiteQuery2;
    void CheckReady() const;
    [[noreturn]] void ThrowSqlError(const std::string& what) const;
    void Forget(SQLiteQuery2* q) { _currentQueries.erase(q); }

    sqlite3* _db = nullptr;
    std::string _fileName;
    std::unordered_set<SQLiteQuery2*> _currentQueries;
    std::unique_ptr<SQLiteQuery2> _begin, _commit;
    int _transactions = 0;
    bool _disposed = false;
};

}  // namespace game
