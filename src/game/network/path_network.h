#pragma once
// What the route search and its preview read from the owner of the network (the rail
// builder): the stations the player may drag from and the rails already laid.
//
// The owner implements this beside its own component; the route search finds it in
// the scene at start.
#include <optional>
#include <vector>

#include "engine/math.h"

namespace game {

class Connector;
class Rail;

class PathNetwork {
public:
    // A rail as the preview needs it: the rail and its colour index.
    struct RailRef {
        Rail* rail = nullptr;
        int colorIndex = 0;
    };

    virtual ~PathNetwork() = default;

    // Every station the player may drag from, in order of addition.
    virtual const std::vector<Connector*>& PathConnectors() const = 0;
    // The shown rails joining a and b (in either direction), in the order they were made.
    virtual std::vector<RailRef> ShownRailsBetween(const Connector* a, const Connector* b) const = 0;
    // The bend of the rail from a to b when a has one.
    virtual std::optional<engine::Vec3> ConnectingRailCenter(const Connector* a, const Connector* b) const = 0;

protected:
    PathNetwork() = default;
    PathNetwork(const PathNetwork&) = default;
    PathNetwork& operator=(const PathNetwork&) = default;
};

}  // namespace game
