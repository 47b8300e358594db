/*
 * Maps a sprite kind and a colour index to one sorting order. The enum's own values serve as
 * offsets, so renumbering them changes what is drawn on top.
 */
#include "game/network/sorting_order_calculator.h"

#include <string>

#include "engine/log.h"

namespace game {

int SortingOrderCalculator::GetFor(SortingObject sortingObject) {
    switch (sortingObject) {
        case SortingObject::Rail:
        case SortingObject::PotentialRail:
        case SortingObject::StationBackground:
        case SortingObject::TrainForwardMoving:
        case SortingObject::TrainForwardPassangers:
        case SortingObject::TrainBackwardMoving:
        case SortingObject::TrainBackwardPassangers:
        case SortingObject::Station:
            return static_cast<int>(sortingObject);
    }
    // Reached only by a value outside the listed kinds, such as one cast from an integer.
    engine::Log::Error("SortingOrderCalculator.GetFor[" +
                       std::to_string(static_cast<int32_t>(sortingObject)) + "] - uncased enum");
    return 0;
}

// Station (7) for colour index 3 gives 7 + 3 * 12 = 43, still below the next colour's Rail at 48.
// Offsets must stay under 12 for the blocks not to overlap.
int SortingOrderCalculator::GetOrder(SortingObject sortingObject, int colorIndex) {
    return GetFor(sortingObject) + colorIndex * orderMultiply;
}

}  // namespace game
