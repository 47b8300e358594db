#pragma once
// Initialised stations (table "UserConnectors"): one record per station, id = its id.
#include <optional>

#include "game/persistence/writeable_db_table2.h"

namespace game {

struct ConnectorInfo {
    int connectorID = 0;
    int stage = 0;
    int buildIndex = 0;
    int visualStationIndex = 0;
    bool operator==(const ConnectorInfo&) const = default;
};

class UserConnectorTableRecord final : public WriteableDBRecord {
public:
    int stage = 0;
    int buildIndex = 0;
    int visualIndex = 0;  // -1: no picture chosen yet

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserConnectorTableRecord>(*this); }
};

class UserConnectorsTable final : public WriteableDBTable2 {
public:
    explicit UserConnectorsTable(std::shared_ptr<SQLiteDB2> database);
    // Updates the station's record, making it when missing; an id below 1 is refused (logged).
    void SaveConnector(const ConnectorInfo& info);
    std::optional<ConnectorInfo> GetConnectorInfo(int ID) const;
};

}  // namespace game
