/*
 * Translates between stations and their save ids by linear search of one table, so with duplicate
 * entries the first one wins in both directions.
 */
#include "game/network/connectors_container.h"

#include "game/core/instance_cache.h"

namespace game {

ConnectorsContainer* ConnectorsContainer::Instance() { return InstanceCache<ConnectorsContainer>::Get(true); }

void ConnectorsContainer::OnDestroy() { InstanceCache<ConnectorsContainer>::Forget(this); }

int ConnectorsContainer::GetConnectorId(const Connector* connector) const {
    for (const auto& e : connectorIDs)
        if (e.connector == connector) return e.ID;
    // An entry whose ID is still the default 0 gives the same answer as a missing one.
    return 0;
}

Connector* ConnectorsContainer::GetConnector(int ID) const {
    for (const auto& e : connectorIDs)
        if (e.ID == ID) return e.connector;
    return nullptr;
}

}  // namespace game
