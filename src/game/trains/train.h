#pragma once
// A train: spawned by a Point at its first connection, it runs for ever over the built
// rails. Each rail is travelled through its three route points (start station, bend,
// end station). On reaching a station it pays for the rail just travelled (coins rise
// at the station it left) and picks the next rail from that station's cyclic cursor:
// back along the same rail at a terminus, on to the other rail at a two-way station,
// the hub's connections in turn at a hub, never straight back where it came from.
//
// Every frame, while it has a rail: move, face the next point, size (it shrinks into a
// terminus and grows out of it), drawing order. Its look and its pay follow the stage
// of its point (1 to 3); the template holds one look per stage.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/trains/train_motor.h"
#include "game/trains/train_profit.h"
#include "game/trains/train_rotation.h"
#include "game/trains/train_scale.h"
#include "game/trains/train_sorting_order.h"
#include "game/trains/train_stage.h"

namespace game {

class Connector;
class Rail;

class Train : public engine::ComponentT<Train> {
public:
    Train();
    Train(const Train& o);

    // Template data: the looks (index stage - 1) and the behaviours' settings, shared by
    // every copy of the template.
    std::vector<TrainStage> trainStages;
    std::shared_ptr<TrainMotorData> trainMotorData;
    std::shared_ptr<TrainRotationData> trainRotationData;
    std::shared_ptr<TrainScaleData> trainScaleData;
    std::shared_ptr<TrainProfitData> trainProfitData;
    std::shared_ptr<TrainSortingOrderData> trainSortingOrderData;

    // Places the train on `connector`, on a rail of it picked at random, heading for
    // that rail's centre, at `stage`, coloured and shown.
    void Init(Connector* connector, int stage);
    // One stage more: the next look, coloured.
    void IncreaseStage();
    // The speed booster sets every train's speed here.
    void UpdateSpeed(float newSpeed);

    Rail* rail() const { return _rail; }
    int stage() const { return _stage; }
    int movePointIndex() const { return _movePointIndex; }
    Connector* startConnector() const { return _startConnector; }
    Connector* currentConnector() const { return _currentConnector; }
    Connector* targetConnector() const { return _targetConnector; }
    // The look of the current stage (the last look when the template has fewer).
    TrainStage* _trainStage();
    float moveSpeed() const { return _motor ? _motor->MoveSpeed() : 0; }
    int direction() const { return _rotation ? _rotation->Direction() : 1; }
    float scaleValue() const { return _scaleValue; }

    void Update() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    void PositionStep();
    void RotationStep();
    void ScaleStep();
    void SortingOrderStep();
    void AddResources(Connector* connector);
    void UpdateTargetConnector();
    void ActivateTrain();
    void SetTrainColor();

    std::unique_ptr<TrainMotor> _motor;
    std::unique_ptr<TrainRotation> _rotation;
    std::unique_ptr<TrainScale> _scale;
    std::unique_ptr<TrainProfit> _profit;
    std::unique_ptr<TrainSortingOrder> _sortingOrder;
    Rail* _rail = nullptr;
    int _stage = 1;
    int _movePointIndex = 1;
    Connector* _startConnector = nullptr;
    Connector* _currentConnector = nullptr;
    Connector* _targetConnector = nullptr;
    float _scaleValue = 1;  // as last applied to the shown look
};

}  // namespace game
