#pragma once
// A table whose records are written back field by field. Only fields whose text differs
// from what the file is known to hold are written, inside one transaction per save.
//
// C++ constructors do not dispatch to overrides, so a concrete table calls
// LoadDataFromDisk() at the end of its own constructor (the user tables are final).
#include <unordered_map>

#include "game/persistence/db_table.h"

namespace game {

class WriteableDBTable2 : public DBTable {
public:
    ~WriteableDBTable2() override;

    template <class T>
    T* MakeNewObject() {
        return static_cast<T*>(MakeNewRecord(++_maxId));
    }
    // A record with the given id; _maxId is not changed. Ids below 1 are refused (logged,
    // nullptr); an id already in the table gives back the record that has it.
    template <class T>
    T* MakeNewObject(int targetId) {
        return static_cast<T*>(MakeRecordWithId(targetId));
    }
    template <class T>
    T* GetObjectById(int id) const { return GetRecordById<T>(id); }
    template <class T>
    T* GetObjectByIndex(int index) const { return GetRecordByIndex<T>(index); }

    void SaveObject(WriteableDBRecord& record, bool saveOnlyChanged, bool isInsertOnly);
    void DeleteObject(int id);

    void LoadDataFromDisk() override;
    virtual void OnLoadComplete() {}
    virtual void DeleteAll();
    virtual void ReInit() {}

    int MaxId() const { return _maxId; }
    bool notStoreOnServer = false;

protected:
    WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName,
                      DBRowType rowType, bool useTableHash);

private:
    DBRecord* MakeNewRecord(int id);
    DBRecord* MakeRecordWithId(int id);
    void PrepareStatements();

    int _maxId = 0;
    std::unordered_map<int, std::unordered_map<std::string, std::string>> _lastSavedRecordFields;
    std::unique_ptr<SQLiteQuery2> _update, _insert, _selectRows;
};

}  // namespace game
