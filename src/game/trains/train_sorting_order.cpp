/*
 * Builds a train's drawing order from its line, its distance to the nearer station and its
 * direction. The base method first picks the nearer station, then chooses the band; two static
 * methods supply offsets that depend on direction alone.
 */
#include "game/trains/train_sorting_order.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/network/connector.h"
#include "game/network/sorting_order_calculator.h"

namespace game {

const Connector& TrainSortingOrder::FindClosestConnector(const Connector& currentConnector,
                                                         const Connector& targetConnector,
                                                         engine::Vec3 transformPosition) const {
    // Squared distances rank the same as real ones and spare the square roots.
    const float toCurrent = engine::Vec3::SqrDistance(currentConnector.gameObject()->position(), transformPosition);
    const float toTarget = engine::Vec3::SqrDistance(targetConnector.gameObject()->position(), transformPosition);
    return toCurrent <= toTarget ? currentConnector : targetConnector;
}

int TrainSortingOrder::CalculateSortingOrderBase(const Connector& currentConnector, const Connector& targetConnector,
                                                 int colorIndex, engine::Vec3 transformPosition) const {
    const Connector& c = FindClosestConnector(currentConnector, targetConnector, transformPosition);
    const float range = _data.minimalLayerDistance;
    // The range is squared to match the squared distance; a train exactly at the range still
    // counts as near.
    if (engine::Vec3::SqrDistance(c.gameObject()->position(), transformPosition) > range * range)
        return colorIndex * SortingOrderCalculator::orderMultiply;
    const int ci = std::max(colorIndex, c.ColorIndex());
    return ci * SortingOrderCalculator::orderMultiply + (c.IsLast() ? 0 : _data.lastStationSortingOrderIncreaseValue);
}

// Any value other than 1, 0 included, counts as backward.
int TrainSortingOrder::CalculateSortingOrderForTrain(int rotation) {
    return SortingOrderCalculator::GetFor(rotation == 1 ? SortingObject::TrainForwardMoving
                                                        : SortingObject::TrainBackwardMoving);
}

int TrainSortingOrder::CalculateSortingOrderForPassengers(int rotation) {
    return SortingOrderCalculator::GetFor(rotation == 1 ? SortingObject::TrainForwardPassangers
                                                        : SortingObject::TrainBackwardPassangers);
}

}  // namespace game
