/*
 * Keeps booster state under the save index as record id, so saving and loading both find their row
 * with one id lookup. Values are copied between the record and BoosterInfo.
 */
#include "game/persistence/user_booster_table.h"

namespace game {

const DBFieldList& UserBoosterTableRecord::Fields() {
    using R = UserBoosterTableRecord;
    static const DBFieldList fields =
        WithId({DBField<R>("effect", &R::effect), DBField<R>("cost", &R::cost)});
    return fields;
}

UserBoosterTable::UserBoosterTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserBooster",
                        DBRowType::Of<UserBoosterTableRecord>("UserBoosterTableRecord"), true) {
    LoadDataFromDisk();
}

void UserBoosterTable::SaveBooster(int saveIndex, const BoosterInfo& info) {
    auto* record = GetObjectById<UserBoosterTableRecord>(saveIndex);
    if (!record) record = MakeNewObject<UserBoosterTableRecord>(saveIndex);
    // Still null when the index was refused, for example 0; nothing is written then.
    if (!record) return;
    record->effect = info.effect;
    record->cost = info.cost;
    record->Save();
}

std::optional<BoosterInfo> UserBoosterTable::LoadBooster(int saveIndex) const {
    const auto* record = GetObjectById<UserBoosterTableRecord>(saveIndex);
    // A missing record gives nullopt, which differs from a booster saved with effect 0.
    if (!record) return std::nullopt;
    return BoosterInfo{record->effect, record->cost};
}

}  // namespace game
