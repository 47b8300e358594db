/*
 * Keeps one row of progress per station, with the station id as record id. Saving overwrites the
 * row in place, and reading hands back a copied ConnectorInfo, or nullopt when the station has no
 * record.
 */
#include "game/persistence/user_connectors_table.h"

namespace game {

const DBFieldList& UserConnectorTableRecord::Fields() {
    using R = UserConnectorTableRecord;
    static const DBFieldList fields = WithId({DBField<R>("stage", &R::stage),
                                              DBField<R>("buildIndex", &R::buildIndex),
                                              DBField<R>("visualIndex", &R::visualIndex)});
    return fields;
}

UserConnectorsTable::UserConnectorsTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserConnectors",
                        DBRowType::Of<UserConnectorTableRecord>("UserConnectorTableRecord"), true) {
    LoadDataFromDisk();
}

void UserConnectorsTable::SaveConnector(const ConnectorInfo& info) {
    auto* record = GetObjectById<UserConnectorTableRecord>(info.connectorID);
    if (!record) record = MakeNewObject<UserConnectorTableRecord>(info.connectorID);
    // A refused id such as 0 finds no record and gets no new one, so the call ends without saving.
    if (!record) return;
    record->stage = info.stage;
    record->buildIndex = info.buildIndex;
    record->visualIndex = info.visualStationIndex;
    record->Save();
}

std::optional<ConnectorInfo> UserConnectorsTable::GetConnectorInfo(int ID) const {
    const auto* record = GetObjectById<UserConnectorTableRecord>(ID);
    if (!record) return std::nullopt;
    // The values are matched by position, so this order must follow ConnectorInfo's declaration;
    // all four are int, and a swap would still compile.
    return ConnectorInfo{record->id, record->stage, record->buildIndex, record->visualIndex};
}

}  // namespace game
