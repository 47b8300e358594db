/*
 * Stores a record as one (id, field, value) row per field, and keeps beside the records the text
 * last read or written for each field. LoadDataFromDisk creates the table, prepares the shared
 * statements and rebuilds the records, so it has to run before the first save. Save and SaveAll on
 * a record lead to SaveObject, which works against the remembered texts; deletion clears rows,
 * record and remembered texts together.
 */
#include "game/persistence/writeable_db_table2.h"

#include <algorithm>

#include "engine/log.h"
#include "game/persistence/db_exception.h"
#include "game/persistence/user_db_manager.h"

namespace game {

WriteableDBTable2::WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName,
                                     DBRowType rowType, bool useTableHash)
    : DBTable(std::move(database), std::move(tableName), std::move(rowType), useTableHash) {
    // The list holds a bare pointer, which the destructor takes out again.
    UserDBManager::initedTables.push_back(this);
}

WriteableDBTable2::~WriteableDBTable2() {
    auto& tables = UserDBManager::initedTables;
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

void WriteableDBTable2::PrepareStatements() {
    _update = _database->PrepareQuery("UPDATE {0} SET value = ? WHERE id = ? AND field = ?;",
                                      {_tableName});
    _insert = _database->PrepareQuery(
        "INSERT OR IGNORE INTO {0} (id, field, value) VALUES (?, ?, ?);", {_tableName});
    _selectRows = _database->PrepareQuery("SELECT field, value FROM {0} WHERE id = ?;", {_tableName});
}

void WriteableDBTable2::LoadDataFromDisk() {
    _database->Exec(
        "CREATE TABLE IF NOT EXISTS {0} (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));",
        {_tableName});
    // SQLite compiles a statement against tables that exist, so this follows the CREATE TABLE.
    PrepareStatements();

    std::vector<int> ids;
    {
        auto q = _database->Query("SELECT DISTINCT id FROM {0} WHERE id > 0;", {_tableName});
        while (q->Step()) ids.push_back(q->GetInt(0));
    }
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        _maxId = std::max(_maxId, id);
        auto record = _rowType.make();
        record->id = id;
        auto& remembered = _lastSavedRecordFields[id];
        _selectRows->Rebind({int64_t{id}});
        while (_selectRows->Step()) {
            std::string field = _selectRows->GetString(0);
            if (field.rfind("h_", 0) == 0) continue;
            auto it = _fields.find(field);
            if (it == _fields.end()) continue;  // a field this record class no longer has
            std::string text = _selectRows->GetString(1);
            ReadField(*record, *it->second, text);
            // Only fields found in the file get a remembered text. A field added to the class
            // later has none, so the next Save writes it even at its default value.
            remembered[field] = std::move(text);
        }
        // A skipped record is left out, but its id has already raised _maxId: with ids 1, 2 and 7
        // on file and 7 skipped, the next MakeNewObject() gets 8, not the id of rows still stored.
        if (!IsSkipThisRecord(*record)) AddRecord(std::move(record));
    }
    OnLoadDataFromDiskComplete(false);
}

DBRecord* WriteableDBTable2::MakeNewRecord(int id) {
    auto record = _rowType.make();
    record->id = id;
    DBRecord* raw = record.get();
    AddRecord(std::move(record));
    return raw;
}

DBRecord* WriteableDBTable2::MakeRecordWithId(int id) {
    // The loader selects only id > 0, so a record saved under 0 would not come back.
    if (id <= 0) {
        engine::Log::Error("Cannot use id=" + std::to_string(id) + " in database");
        return nullptr;
    }
    if (DBRecord* existing = GetRecordById<DBRecord>(id)) {
        // A second record under one id would leave two objects writing the same rows.
        engine::Log::Warning("Record id=" + std::to_string(id) + " already exists in " + _tableName);
        return existing;
    }
    return MakeNewRecord(id);
}

void WriteableDBTable2::SaveObject(WriteableDBRecord& record, bool saveOnlyChanged, bool isInsertOnly) {
    _database->BeginTransaction();
    auto& remembered = _lastSavedRecordFields[record.id];
    auto before = remembered;
    try {
        for (const std::string& name : _fieldNames) {
            std::string text = _fields[name]->info.get(record);
            auto it = remembered.find(name);
            if (saveOnlyChanged && it != remembered.end() && it->second == text) continue;
            remembered[name] = text;
            int changed = 0;
            if (!isInsertOnly) {
                _update->Rebind({text, int64_t{record.id}, name});
                changed = _update->Run();
            }
            // An UPDATE that touches no row means the field is not on file yet, and the INSERT
            // adds it. With level=3 stored and remembered and a new field coins at 0, Save skips
            // level, updates 0 rows for coins and inserts it.
            if (changed == 0) {
                _insert->Rebind({int64_t{record.id}, name, text});
                _insert->Run();
            }
        }
        _database->EndTransaction();
    } catch (...) {
        // Nothing of this save reached the file: forget what it claimed to have written.
        _lastSavedRecordFields[record.id] = std::move(before);
        if (_database->IsOpen()) _database->RollbackTransaction();
        throw;
    }
}

// The rows go first, so if Exec throws, the memory side stays as it was. The id is a copy, still
// usable after the record it was read from is dropped.
void WriteableDBTable2::DeleteObject(int id) {
    if (!GetRecordById<DBRecord>(id)) return;
    _database->Exec("DELETE FROM {0} WHERE id = {1};", {_tableName, std::to_string(id)});
    _records.erase(std::find_if(_records.begin(), _records.end(),
                                [id](const auto& r) { return r->id == id; }));
    _recordById.erase(id);
    _lastSavedRecordFields.erase(id);
}

// _maxId stays, so objects made later do not take up the deleted ids.
void WriteableDBTable2::DeleteAll() {
    _database->Exec("DELETE FROM {0};", {_tableName});
    _records.clear();
    _recordById.clear();
    _lastSavedRecordFields.clear();
}

void WriteableDBRecord::Save() {
    static_cast<WriteableDBTable2*>(ParentTable())->SaveObject(*this, true, false);
}
void WriteableDBRecord::SaveAll() {
    static_cast<WriteableDBTable2*>(ParentTable())->SaveObject(*this, false, false);
}
// The table drops the record in this call, so the caller must not touch it afterwards.
void WriteableDBRecord::Delete() {
    static_cast<WriteableDBTable2*>(ParentTable())->DeleteObject(id);
}

}  // namespace game
