/*
 * Wraps a SQLite connection and its prepared statements, turning SQLite errors into DBException.
 * Open checks the file in stages, from raw header to first read to the caller's verify step,
 * before it changes any setting. Each statement registers itself with the connection when prepared
 * and leaves the set when released, so whichever of the two goes first, the statement is finalised
 * exactly once. Transactions are counted, and only the outermost pair reaches SQLite.
 */
#include "game/persistence/sqlite_db2.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/persistence/db_exception.h"

namespace game {

namespace {

// Every SQLite file starts with this header; an empty file is a database not yet written.
constexpr char kSqliteHeader[16] = "SQLite format 3";

// Checks the first bytes of an existing file without opening it through SQLite, which
// would accept any file lazily and could later write into it. Empty on success.
std::string HeaderProblem(const std::string& filename) {
    // The error_code overload reports a failure through `ec` instead of throwing, so it can become
    // part of the returned message.
    std::error_code ec;
    auto size = std::filesystem::file_size(filename, ec);
    if (ec) return "cannot read the file size (" + ec.message() + ")";
    if (size == 0) return {};
    std::ifstream in(filename, std::ios::binary);
    if (!in) return "cannot read the file";
    char header[16] = {};
    in.read(header, sizeof header);
    // All 16 bytes are compared: the 15 visible characters and the terminating zero, which belongs
    // to the file header too. A file shorter than that is refused by the byte count.
    if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, kSqliteHeader, sizeof header) != 0)
        return "file is not a database";
    return {};
}

}  // namespace

// ---- SQLiteQuery2 ----

SQLiteQuery2::SQLiteQuery2(SQLiteDB2* db, sqlite3_stmt* stmt, std::string text)
    : _db(db), _stmt(stmt), _text(std::move(text)) {
    // Column names are looked up once so that getters can take a name; if two columns share a
    // name, emplace keeps the first.
    int n = sqlite3_column_count(_stmt);
    for (int i = 0; i < n; ++i) _columns.emplace(sqlite3_column_name(_stmt, i), i);
}

SQLiteQuery2::~SQLiteQuery2() { Release(); }

void SQLiteQuery2::Release() {
    // Makes a second call harmless, and also covers a statement that Close() has already
    // finalised.
    if (!_stmt) return;
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
    // Leaving the connection's set keeps Close() from finalising this statement again.
    if (_db) _db->Forget(this);
    _db = nullptr;
}

void SQLiteQuery2::CheckReady() const {
    if (!_stmt || !_db || !_db->IsOpen()) throw DBException("DB: not ready");
}

void SQLiteQuery2::Rebind(const std::vector<DBBindArg>& bindArgs) {
    CheckReady();
    // SQLite refuses to bind to a statement that is still running, so the reset comes first.
    // Clearing then makes any parameter not given this time NULL instead of keeping its last
    // value.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
    int index = 1;
    for (const auto& arg : bindArgs) {
        int rc;
        if (const auto* i = std::get_if<int64_t>(&arg))
            rc = sqlite3_bind_int64(_stmt, index, *i);
        else {
            const auto& s = std::get<std::string>(arg);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the caller's arguments may be
            // gone by the time Step() runs.
            rc = sqlite3_bind_text(_stmt, index, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) _db->ThrowSqlError("bind " + std::to_string(index) + " of " + _text);
        ++index;
    }
}

bool SQLiteQuery2::Step() {
    CheckReady();
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run so that the statement can be used again; the connection still holds the
    // error message for the throw below.
    sqlite3_reset(_stmt);
    _db->ThrowSqlError(_text);
}

int SQLiteQuery2::Run() {
    while (Step()) {
    }
    int changed = sqlite3_changes(_db->_db);
    // Without the reset a kept statement would not be ready for its next run; the change count is
    // taken beforehand.
    sqlite3_reset(_stmt);
    return changed;
}

int SQLiteQuery2::Column(const std::string& field) const {
    auto it = _columns.find(field);
    if (it == _columns.end()) throw DBException("DB: no column '" + field + "' in " + _text);
    return it->second;
}

std::string SQLiteQuery2::GetString(int column) const {
    CheckReady();
    // The text is fetched before its length, because this call may convert the value and the byte
    // count must be that of the converted text. NULL reads as an empty string, and the explicit
    // length keeps embedded zero bytes.
    const auto* text = sqlite3_column_text(_stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}
int SQLiteQuery2::GetInt(int column) const {
    CheckReady();
    return sqlite3_column_int(_stmt, column);
}
std::string SQLiteQuery2::GetString(const std::string& field) const { return GetString(Column(field)); }
int SQLiteQuery2::GetInt(const std::string& field) const { return GetInt(Column(field)); }
int64_t SQLiteQuery2::GetInt64(const std::string& field) const {
    CheckReady();
    return sqlite3_column_int64(_stmt, Column(field));
}

// ---- SQLiteDB2 ----

SQLiteDB2::~SQLiteDB2() {
    // An exception leaving a destructor would end the program, so it is swallowed here.
    try {
        Close();
    } catch (...) {
    }
    _disposed = true;
}

void SQLiteDB2::Open(const std::string& filename, bool createIfNotExist, JournalMode journalMode,
                     const VerifyFn& verify) {
    if (_db) throw DBException("DB: '" + filename + "' already opened");
    std::error_code ec;
    bool exists = std::filesystem::exists(filename, ec);
    if (!exists && !createIfNotExist) throw DBException("DB: '" + filename + "' no such db");
    if (exists) {
        std::string problem = HeaderProblem(filename);
        if (!problem.empty()) throw DBException("DB: '" + filename + "' open error", problem);
    }

    int flags = SQLITE_OPEN_READWRITE | (createIfNotExist ? SQLITE_OPEN_CREATE : 0);
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(filename.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        std::string detail = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw DBException("DB: '" + filename + "' open error", detail);
    }
    if (sqlite3_db_readonly(handle, "main") == 1) {
        // SQLite falls back to reading only; every later save would fail mid-game.
        sqlite3_close_v2(handle);
        throw DBException("DB: '" + filename + "' open error", "file is read-only");
    }
    // Set before the probe below, because Exec and Close both work on `_db`.
    _db = handle;
    _fileName = filename;
    _transactions = 0;
    _disposed = false;

    // SQLite opens lazily: the first read tells whether the file really is a database.
    // Nothing has been written yet, so a refusal here leaves the file as it was.
    try {
        Exec("SELECT count(*) FROM sqlite_master;");
    } catch (const DBException& e) {
        // Copied out before the connection is closed, then carried by the new exception, which
        // names the file.
        std::string detail = e.Detail().empty() ? e.what() : e.Detail();
        Close();
        throw DBException("DB: '" + filename + "' open error", detail);
    }
    if (verify) {
        try {
            verify(*this);
        } catch (...) {
            // The verifier's own exception reaches the caller unchanged, but the connection is
            // closed first.
            Close();
            throw;
        }
    }

    Exec("PRAGMA encoding = \"UTF-8\";");
    if (journalMode == JournalMode::Wal) {
        Exec("PRAGMA journal_mode = WAL;");
        Exec("PRAGMA synchronous = NORMAL;");
    } else {
        Exec("PRAGMA journal_mode = DELETE;");
        Exec("PRAGMA synchronous = FULL;");
    }
    // Prepared once and reused by every outermost transaction.
    _begin = PrepareQuery("BEGIN;");
    _commit = PrepareQuery("COMMIT;");
}

void SQLiteDB2::Close() {
    if (!_db) return;
    // Released before the loop, because their destructors erase them from `_currentQueries`, which
    // must not change while it is being walked.
    _begin.reset();
    _commit.reset();
    // Statements still held by tables are finalised here and refuse further use.
    for (SQLiteQuery2* q : _currentQueries) {
        sqlite3_finalize(q->_stmt);
        // The query objects may outlive the connection; with both pointers null, their destructors
        // do nothing and any other use throws "DB: not ready".
        q->_stmt = nullptr;
        q->_db = nullptr;
    }
    _currentQueries.clear();
    sqlite3_close_v2(_db);
    _db = nullptr;
    _transactions = 0;
}

void SQLiteDB2::CheckReady() const {
    if (!_db) throw DBException("DB: not ready");
}

// Must run before another SQLite call on this connection, which could replace the error message it
// reads.
void SQLiteDB2::ThrowSqlError(const std::string& what) const {
    throw DBException("DB: " + std::string(sqlite3_errmsg(_db)) + " in \"" + what + "\"",
                      sqlite3_errmsg(_db));
}

std::string SQLiteDB2::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            // Only digits between the braces with an index inside `args` are replaced. With one
            // argument "users", "FROM {0}" becomes "FROM users", while "{}", "{x}" and "{1}" are
            // copied as they stand. Inserted text is not scanned again.
            if (close != std::string::npos && close > i + 1) {
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k)
                    digits = digits && format[k] >= '0' && format[k] <= '9';
                if (digits) {
                    size_t index = std::stoul(format.substr(i + 1, close - i - 1));
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::unique_ptr<SQLiteQuery2> SQLiteDB2::PrepareQuery(const std::string& queryFormat,
                                                      const std::vector<std::string>& queryFormatArgs,
                                                      const std::vector<DBBindArg>& queryBindArgs) {
    CheckReady();
    std::string text = Format(queryFormat, queryFormatArgs);
    sqlite3_stmt* stmt = nullptr;
    // SQLite compiles only the first statement of the text, so each call must hold a single one.
    if (sqlite3_prepare_v2(_db, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) !=
        SQLITE_OK)
        ThrowSqlError(text);
    std::unique_ptr<SQLiteQuery2> q(new SQLiteQuery2(this, stmt, text));
    // Registered before binding; if Rebind throws, the unique_ptr destroys the query, which
    // removes itself from the set again.
    _currentQueries.insert(q.get());
    if (!queryBindArgs.empty()) q->Rebind(queryBindArgs);
    return q;
}

int SQLiteDB2::Exec(const std::string& queryFormat, const std::vector<std::string>& queryFormatArgs,
                    const std::vector<DBBindArg>& queryBindArgs) {
    auto q = PrepareQuery(queryFormat, queryFormatArgs, queryBindArgs);
    return q->Run();
}

bool SQLiteDB2::TableExists(const std::string& tableName) {
    auto q = PrepareQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;", {},
                          {tableName});
    // A row means the table exists; the query is released on return, which ends the read.
    return q->Step();
}

void SQLiteDB2::BeginTransaction() {
    CheckReady();
    // The depth goes up even for nested calls, but BEGIN runs only when it was 0.
    if (_transactions++ == 0) {
        try {
            _begin->Run();
        } catch (...) {
            // No transaction was started, so the depth must not claim one.
            _transactions = 0;
            throw;
        }
    }
}

void SQLiteDB2::EndTransaction() {
    CheckReady();
    if (_transactions <= 0) throw DBException("DB: unexpected EndTransaction");
    // With two nested begins, the first end takes the depth from 2 to 1 and writes nothing; the
    // second takes it to 0 and commits.
    if (--_transactions == 0) _commit->Run();
}

void SQLiteDB2::RollbackTransaction() {
    CheckReady();
    if (_transactions == 0) return;
    // Drops every level at once, so an outer EndTransaction still to come will throw as
    // unbalanced.
    _transactions = 0;
    // SQLite rolls back by itself on some errors, such as a full disk, and is then back in
    // autocommit mode; a ROLLBACK would fail there.
    if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK;");
}

int64_t SQLiteDB2::TotalChanges() const {
    CheckReady();
    return sqlite3_total_changes(_db);
}

}  // namespace game
