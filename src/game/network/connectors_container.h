#pragma once
// The stations' identifiers, given with the map: the key of each station's rows in
// the save. Ids start at 1; 0 stands for a station the table does not list.
#include <vector>

#include "engine/component.h"

namespace game {

class Connector;

struct ConnectorID {
    Connector* connector = nullptr;
    int ID = 0;
};

class ConnectorsContainer : public engine::ComponentT<ConnectorsContainer> {
public:
    std::vector<ConnectorID> connectorIDs;

    // The first container in the loaded scenes, inactive ones included; cached.
    static ConnectorsContainer* Instance();

    // The id of the first entry for the station; 0 when it has none.
    int GetConnectorId(const Connector* connector) const;
    // The station of the first entry with the id; nullptr when none.
    Connector* GetConnector(int ID) const;

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override {
        for (auto& e : connectorIDs) e.connector = m.Map(e.connector);
    }
};

}  // namespace game
