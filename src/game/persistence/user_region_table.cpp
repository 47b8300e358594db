/*
 * Records each opened region under its own id and lists them all as plain OpenRegionInfo values.
 * Nothing is cached here: the list is rebuilt from the records on each call.
 */
#include "game/persistence/user_region_table.h"

namespace game {

const DBFieldList& UserRegionTableRecord::Fields() {
    using R = UserRegionTableRecord;
    static const DBFieldList fields =
        WithId({DBField<R>("openIndex", &R::openIndex), DBField<R>("isFree", &R::isFree)});
    return fields;
}

UserRegionTable::UserRegionTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserRegion",
                        DBRowType::Of<UserRegionTableRecord>("UserRegionTableRecord"), true) {
    LoadDataFromDisk();
}

void UserRegionTable::OpenRegion(const OpenRegionInfo& info) {
    auto* record = MakeNewObject<UserRegionTableRecord>(info.ID);
    // Null for a refused id, for example 0; the region is then not recorded.
    if (!record) return;
    record->openIndex = info.openIndex;
    record->isFree = info.isFree;
    record->Save();
}

std::vector<OpenRegionInfo> UserRegionTable::GetOpenRegionsInfo() const {
    std::vector<OpenRegionInfo> out;
    out.reserve(Records().size());
    for (const auto& r : Records()) {
        const auto& region = static_cast<const UserRegionTableRecord&>(*r);
        // Filled by position, so the order must follow OpenRegionInfo: ID, openIndex, isFree. An
        // empty table gives an empty vector.
        out.push_back({region.id, region.openIndex, region.isFree});
    }
    return out;
}

}  // namespace game
