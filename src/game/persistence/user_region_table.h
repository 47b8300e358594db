#pragma once
// Opened regions (table "UserRegion"): one record per region, id = the region's id.
#include <vector>

#include "game/persistence/writeable_db_table2.h"

namespace game {

struct OpenRegionInfo {
    int ID = 0;
    int openIndex = 0;
    bool isFree = false;
    bool operator==(const OpenRegionInfo&) const = default;
};

class UserRegionTableRecord final : public WriteableDBRecord {
public:
    int openIndex = 0;
    bool isFree = false;

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserRegionTableRecord>(*this); }
};

class UserRegionTable final : public WriteableDBTable2 {
public:
    explicit UserRegionTable(std::shared_ptr<SQLiteDB2> database);
    // Records the region as open with its order number; an id below 1 is refused (logged).
    void OpenRegion(const OpenRegionInfo& info);
    // Every opened region in record order (ascending id from the file, then in opening order).
    std::vector<OpenRegionInfo> GetOpenRegionsInfo() const;
};

}  // namespace game
