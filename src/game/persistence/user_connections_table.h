#pragma once
// Built rails (table "UserConnections"): one record per rail, automatic ids.
#include <vector>

#include "engine/math.h"
#include "game/persistence/writeable_db_table2.h"

namespace game {

struct Connection {
    int firstID = 0;   // the smaller station id
    int secondID = 0;  // the larger station id
    engine::Vec2 centerPoint;  // the rail's bend point in map coordinates
    bool operator==(const Connection&) const = default;
};

class UserConnectionsTableRecord final : public WriteableDBRecord {
public:
    int firstID = 0;
    int secondID = 0;
    float centerPointX = 0;
    float centerPointY = 0;

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserConnectionsTableRecord>(*this); }
};

class UserConnectionsTable final : public WriteableDBTable2 {
public:
    explicit UserConnectionsTable(std::shared_ptr<SQLiteDB2> database);
    void SaveConnection(const Connection& connection);
    // The rails saved with `ID` as firstID, in the order they were built.
    std::vector<Connection> GetConnections(int ID) const;
};

}  // namespace game
