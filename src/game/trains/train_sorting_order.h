#pragma once
// A train's drawing order: in its line's band, and while it stands within
// minimalLayerDistance of a station, in the higher band of the two lines so it shows
// above a crossing line; at a station that trains run through (not a terminus) it is
// raised further so it passes over the station.
#include "engine/math.h"

namespace game {

class Connector;

struct TrainSortingOrderData {
    float minimalLayerDistance = 0;
    int lastStationSortingOrderIncreaseValue = 0;
};

class TrainSortingOrder {
public:
    explicit TrainSortingOrder(const TrainSortingOrderData& data) : _data(data) {}

    int CalculateSortingOrderBase(const Connector& currentConnector, const Connector& targetConnector,
                                  int colorIndex, engine::Vec3 transformPosition) const;
    // The nearer of the two stations; the current one on a tie.
    const Connector& FindClosestConnector(const Connector& currentConnector, const Connector& targetConnector,
                                          engine::Vec3 transformPosition) const;
    // The offsets within the band for a Direction of +1 (forward) or -1 (backward).
    static int CalculateSortingOrderForTrain(int rotation);
    static int CalculateSortingOrderForPassengers(int rotation);

private:
    const TrainSortingOrderData& _data;
};

}  // namespace game
