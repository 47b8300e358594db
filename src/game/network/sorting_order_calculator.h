#pragma once
// Drawing order of the network's sprites. Every line colour owns a block of 12
// consecutive orders; within a block the sprite kind picks the offset, so rails lie
// below trains and trains below stations, and a line of a higher colour index is
// drawn entirely above a line of a lower one.
#include <cstdint>

#include "game/network/connector_color.h"

namespace game {

// Offset of each sprite kind within a colour's block.
enum class SortingObject : int32_t {
    Rail = 0,
    PotentialRail = 1,
    StationBackground = 2,
    TrainForwardMoving = 3,
    TrainForwardPassangers = 4,
    TrainBackwardMoving = 5,
    TrainBackwardPassangers = 6,
    Station = 7,
};

class SortingOrderCalculator {
public:
    static constexpr int orderMultiply = 12;

    // The kind's offset; an unknown value logs an error and gives 0.
    static int GetFor(SortingObject sortingObject);

    // The band of a kind for a colour index (1 to 10): GetFor(kind) + colorIndex * 12.
    static int GetOrder(SortingObject sortingObject, int colorIndex);
    static int GetOrder(SortingObject sortingObject, ConnectorColor color) {
        return GetOrder(sortingObject, ConnectorColorIndex(color));
    }
};

}  // namespace game
