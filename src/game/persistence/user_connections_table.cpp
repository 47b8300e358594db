/*
 * Appends one record per built rail and finds rails again by scanning for their first station. The
 * bend point is split into two float columns on saving and joined again on reading.
 */
#include "game/persistence/user_connections_table.h"

namespace game {

const DBFieldList& UserConnectionsTableRecord::Fields() {
    using R = UserConnectionsTableRecord;
    static const DBFieldList fields = WithId({DBField<R>("firstID", &R::firstID),
                                              DBField<R>("secondID", &R::secondID),
                                              DBField<R>("centerPointX", &R::centerPointX),
                                              DBField<R>("centerPointY", &R::centerPointY)});
    return fields;
}

UserConnectionsTable::UserConnectionsTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserConnections",
                        DBRowType::Of<UserConnectionsTableRecord>("UserConnectionsTableRecord"), true) {
    LoadDataFromDisk();
}

void UserConnectionsTable::SaveConnection(const Connection& connection) {
    auto* record = MakeNewObject<UserConnectionsTableRecord>();
    // The ids are written as given, without sorting, so the smaller-first order of Connection must
    // already hold on entry.
    record->firstID = connection.firstID;
    record->secondID = connection.secondID;
    record->centerPointX = connection.centerPoint.x;
    record->centerPointY = connection.centerPoint.y;
    record->Save();
}

std::vector<Connection> UserConnectionsTable::GetConnections(int ID) const {
    std::vector<Connection> out;
    for (const auto& r : Records()) {
        const auto& c = static_cast<const UserConnectionsTableRecord&>(*r);
        // Only firstID is compared: a rail saved as 2 to 5 is returned for ID 2 but not for ID 5.
        if (c.firstID == ID) out.push_back({c.firstID, c.secondID, {c.centerPointX, c.centerPointY}});
    }
    return out;
}

}  // namespace game
