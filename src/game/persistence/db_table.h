#pragma once
// A table of records kept in memory, loaded from one SQLite table of the shape
// (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field)): one row per field.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/persistence/db_record.h"
#include "game/persistence/sqlite_db2.h"

namespace game {

class DBTable {
public:
    virtual ~DBTable() = default;
    DBTable(const DBTable&) = delete;
    DBTable& operator=(const DBTable&) = delete;

    const std::string& TableName() const { return _tableName; }
    const std::vector<std::unique_ptr<DBRecord>>& Records() const { return _records; }
    int Count() const { return static_cast<int>(_records.size()); }
    bool WasAbuseChange() const { return _wasAbuseChange; }
    const std::vector<std::string>& FieldNames() const { return _fieldNames; }

    template <class T>
    T* GetRecordById(int id) const {
        auto it = _recordById.find(id);
        return it == _recordById.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T* GetRecordByIndex(int index) const {
        if (index < 0 || index >= Count()) return nullptr;
        return static_cast<T*>(_records[static_cast<size_t>(index)].get());
    }
    // Position in Records(), or -1.
    int IndexOf(int id) const;

    auto begin() const { return _records.begin(); }
    auto end() const { return _records.end(); }

    virtual void LoadDataFromDisk();
    virtual void AddRecord(std::unique_ptr<DBRecord> record);
    virtual bool IsSkipThisRecord(const DBRecord&) { return false; }
    virtual void OnLoadDataFromDiskComplete(bool /*reinit*/) {}
    virtual void LoadTestData() {}

    // Reads every stored value of `tableName` (when the table exists) and checks that it
    // parses as its field's type, without writing anything. Throws DBException naming
    // the table, id, field and text of the first value that does not.
    static void VerifyStoredValues(SQLiteDB2& database, const std::string& tableName,
                                   const DBRowType& rowType);

protected:
    DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
            bool useTableHash);
    // Sets one field of `record` from stored text; throws DBException when it does not parse.
    void ReadField(DBRecord& record, const DBFieldInfo& field, const std::string& text) const;

    std::shared_ptr<SQLiteDB2> _database;
    std::string _tableName;
    DBRowType _rowType;
    std::vector<std::string> _fieldNames;
    std::map<std::string, const DBFieldInfo*> _fields;
    std::vector<std::unique_ptr<DBRecord>> _records;
    std::unordered_map<int, DBRecord*> _recordById;
    bool _useTableHash = false;
    // The tamper guard is not part of this build; the flag stays false.
    bool _wasAbuseChange = false;
};

}  // namespace game
