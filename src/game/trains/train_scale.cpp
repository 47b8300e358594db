/*
 * Turns the distance from a train to its two stations into a size factor that runs from 0 to 1.
 */
#include "game/trains/train_scale.h"

#include "engine/game_object.h"
#include "game/network/connector.h"

namespace game {

void TrainScale::SetScale(const Connector& currentConnector, engine::Vec3 transformPosition,
                          const Connector& targetConnector) {
    const float d1 = engine::Vec3::Distance(transformPosition, currentConnector.gameObject()->position());
    // The current station wins where both ranges overlap: with a range of 0.5, a train 0.2 away
    // gets 0.4.
    if (d1 <= _data.fromCurrentConnectorRange) {
        _value = d1 / _data.fromCurrentConnectorRange;
        return;
    }
    const float d2 = engine::Vec3::Distance(transformPosition, targetConnector.gameObject()->position());
    _value = d2 <= _data.toTargetConnectorRange ? d2 / _data.toTargetConnectorRange : 1.f;
}

}  // namespace game
