/*
 * Loads the rows of one SQLite table, each holding a single field of a single record, into record
 * objects, and can check the same rows without building a table. Loading walks the positive ids in
 * ascending order, makes an empty record for each and passes every recognised field to its
 * accessor. Both paths skip reserved and unknown fields, and both stop with an exception at the
 * first text that does not parse.
 */
#include "game/persistence/db_table.h"

#include <algorithm>

#include "game/persistence/db_exception.h"

namespace game {

namespace {

// True only when the name starts with "h_": "h_level" is reserved, "high" is not.
bool IsReservedField(const std::string& field) { return field.rfind("h_", 0) == 0; }

[[noreturn]] void ThrowUnreadable(const std::string& table, int64_t id, const std::string& field,
                                  const std::string& text, const char* typeName) {
    std::string detail = "table '" + table + "' id " + std::to_string(id) + " field '" + field +
                         "': '" + text + "' is not a " + typeName;
    throw DBException("DB: cannot read " + detail, detail);
}

}  // namespace

DBTable::DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
                 bool useTableHash)
    : _database(std::move(database)), _tableName(std::move(tableName)),
      _rowType(std::move(rowType)), _useTableHash(useTableHash) {
    // The map keeps pointers into the list that fields() returns by reference, so that list must
    // outlive the table and stay unchanged.
    for (const DBFieldInfo& f : _rowType.fields()) {
        _fieldNames.push_back(f.Name());
        _fields[f.Name()] = &f;
    }
}

int DBTable::IndexOf(int id) const {
    for (size_t i = 0; i < _records.size(); ++i)
        if (_records[i]->id == id) return static_cast<int>(i);
    return -1;
}

void DBTable::AddRecord(std::unique_ptr<DBRecord> record) {
    record->_parentTable = this;
    // Index the raw pointer before the move empties `record`; the object itself keeps its address.
    _recordById[record->id] = record.get();
    _records.push_back(std::move(record));
}

void DBTable::ReadField(DBRecord& record, const DBFieldInfo& field, const std::string& text) const {
    if (!field.info.set(record, text))
        ThrowUnreadable(_tableName, record.id, field.Name(), text, field.info.typeName);
}

void DBTable::LoadDataFromDisk() {
    // A read-only table: the same load as the writeable one, without remembering texts.
    if (!_database->TableExists(_tableName)) {
        OnLoadDataFromDiskComplete(false);
        return;
    }
    auto ids = _database->Query("SELECT DISTINCT id FROM {0} WHERE id > 0;", {_tableName});
    std::vector<int> idList;
    while (ids->Step()) idList.push_back(ids->GetInt(0));
    std::sort(idList.begin(), idList.end());
    auto rows = _database->Query("SELECT field, value FROM {0} WHERE id = ?;", {_tableName});
    for (int id : idList) {
        auto record = _rowType.make();
        // Set before any field is read, so that an unreadable value is reported with the right id.
        record->id = id;
        rows->Rebind({int64_t{id}});
        while (rows->Step()) {
            std::string field = rows->GetString(0);
            if (IsReservedField(field)) continue;
            // A stored field the class does not list is ignored, and a listed field with no row
            // keeps the value make() gave it.
            auto it = _fields.find(field);
            if (it != _fields.end()) ReadField(*record, *it->second, rows->GetString(1));
        }
        // Asked only after all fields are set, so an override can decide by their values; a
        // skipped record is destroyed here.
        if (!IsSkipThisRecord(*record)) AddRecord(std::move(record));
    }
    OnLoadDataFromDiskComplete(false);
}

void DBTable::VerifyStoredValues(SQLiteDB2& database, const std::string& tableName,
                                 const DBRowType& rowType) {
    if (!database.TableExists(tableName)) return;
    const DBFieldList& fields = rowType.fields();
    // One record serves as the target for every row, because only the success of the parse
    // matters.
    auto scratch = rowType.make();
    auto rows = database.Query("SELECT id, field, value FROM {0} WHERE id > 0;", {tableName});
    while (rows->Step()) {
        std::string field = rows->GetString(1);
        if (IsReservedField(field)) continue;
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const DBFieldInfo& f) { return f.Name() == field; });
        if (it == fields.end()) continue;
        std::string text = rows->GetString(2);
        if (!it->info.set(*scratch, text))
            ThrowUnreadable(tableName, rows->GetInt64("id"), field, text, it->info.typeName);
    }
}

}  // namespace game
