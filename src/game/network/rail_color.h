#pragma once
// The colour of a rail: its line colour scaled by the start station's coefficient for
// the end station.
#include "engine/math.h"

namespace game {

class Connector;

class RailColor {
public:
    // The line colour of `startConnector` with r, g and b times the coefficient of its
    // first neighbour entry for `endConnector` (0 counts as 1), fully opaque. When the end
    // station is no neighbour, the line colour as it stands, alpha included.
    static engine::Color Get(const Connector* startConnector, const Connector* endConnector);
};

}  // namespace game
