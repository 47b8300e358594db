#pragma once
// Base classes of everything stored in a save table. A record class lists its
// persistent fields in a static Fields() table (own fields in declaration order); the
// inherited "id" is appended last by WithId.
#include <memory>

#include "game/persistence/db_field_attribute.h"

namespace game {

class DBTable;
class WriteableDBTable2;

class DBRecord {
public:
    int id = 0;

    virtual ~DBRecord() = default;
    // A shallow copy (the copy still names the same table).
    virtual std::unique_ptr<DBRecord> Clone() const = 0;
    DBTable* ParentTable() const { return _parentTable; }

    // `own` followed by the "id" field.
    static DBFieldList WithId(DBFieldList own) {
        own.push_back(DBField<DBRecord>(DBFieldAttribute("id"), &DBRecord::id));
        return own;
    }

protected:
    DBRecord() = default;
    DBRecord(const DBRecord&) = default;
    DBRecord& operator=(const DBRecord&) = default;

private:
    friend class DBTable;
    friend class WriteableDBTable2;
    DBTable* _parentTable = nullptr;
};

class WriteableDBRecord : public DBRecord {
public:
    // Writes the fields whose text changed since the last read or write.
    void Save();
    // Rewrites every field.
    void SaveAll();
    // Removes the record from its table and the file.
    void Delete();

protected:
    WriteableDBRecord() = default;
};

// The class of a table's records: how to make an empty one and its field table.
struct DBRowType {
    std::string name;
    std::unique_ptr<DBRecord> (*make)() = nullptr;
    const DBFieldList& (*fields)() = nullptr;

    template <class T>
    static DBRowType Of(std::string name) {
        return DBRowType{std::move(name), [] { return std::unique_ptr<DBRecord>(new T()); },
                         &T::Fields};
    }
};

}  // namespace game
