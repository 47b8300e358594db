/*
 * Stores bought areas under automatic ids, so the area itself is identified by enumId and a lookup
 * has to scan the records instead of asking by id.
 */
#include "game/persistence/user_area_table.h"

namespace game {

const DBFieldList& UserAreaTableRecord::Fields() {
    static const DBFieldList fields =
        WithId({DBField<UserAreaTableRecord>("enumId", &UserAreaTableRecord::enumId)});
    return fields;
}

UserAreaTable::UserAreaTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserArea",
                        DBRowType::Of<UserAreaTableRecord>("UserAreaTableRecord"), true) {
    LoadDataFromDisk();
}

void UserAreaTable::OpenArea(int enumId) {
    auto* record = MakeNewObject<UserAreaTableRecord>();
    record->enumId = enumId;
    record->Save();
}

// Stops at the first match, so several purchases of one area answer the same as one; with no
// records the result is false.
bool UserAreaTable::IsAreaOpen(int enumId) const {
    for (const auto& r : Records())
        if (static_cast<const UserAreaTableRecord&>(*r).enumId == enumId) return true;
    return false;
}

}  // namespace game
