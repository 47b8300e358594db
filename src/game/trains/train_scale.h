#pragma once
// A train's size near a dead-end station: it shrinks to nothing as it runs into the
// terminus and grows back over the same distance as it leaves.
#include "engine/math.h"

namespace game {

class Connector;

struct TrainScaleData {
    float fromCurrentConnectorRange = 1;  // distance over which it grows leaving a station
    float toTargetConnectorRange = 1;     // distance over which it shrinks arriving
};

class TrainScale {
public:
    explicit TrainScale(const TrainScaleData& data) : _data(data) {}

    float Value() const { return _value; }
    // d1 / fromCurrentConnectorRange within that range of the current station, else
    // d2 / toTargetConnectorRange within that range of the target, else 1.
    void SetScale(const Connector& currentConnector, engine::Vec3 transformPosition,
                  const Connector& targetConnector);

private:
    const TrainScaleData& _data;
    float _value = 1;
};

}  // namespace game
