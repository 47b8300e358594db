#pragma once
// Bought areas (table "UserArea"): one record per purchase, automatic ids.
#include "game/persistence/writeable_db_table2.h"

namespace game {

class UserAreaTableRecord final : public WriteableDBRecord {
public:
    int enumId = 0;  // the AreaName value

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserAreaTableRecord>(*this); }
};

class UserAreaTable final : public WriteableDBTable2 {
public:
    explicit UserAreaTable(std::shared_ptr<SQLiteDB2> database);
    // Records the area as bought (a new record each call) and saves it.
    void OpenArea(int enumId);
    bool IsAreaOpen(int enumId) const;
};

}  // namespace game
