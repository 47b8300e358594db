// The train hooks of a Point: its train is spawned one frame after its first
// connection (also while saved rails are restored) and grows with the point's stage.
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/network/connector.h"
#include "game/network/rail_builder.h"
#include "game/trains/train.h"
#include "game/trains/trains_parent.h"

namespace game {

void Point::OnConnectorsAdd(Connector* connector) {
    Connector::OnConnectorsAdd(connector);
    TrySpawnTrain();
}

void Point::OnConnectorUpgrade() {
    Connector::OnConnectorUpgrade();
    if (_train) _train->IncreaseStage();
}

void Point::TrySpawnTrain() {
    if (_train) return;
    RailBuilder* builder = RailBuilder::Instance();
    const Train* trainTemplate = builder ? builder->TrainTemplate() : nullptr;
    if (!trainTemplate) {
        engine::Log::Warning("No train for " + name() + ": there is no train template");
        return;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*trainTemplate->gameObject());
    _train = copy->GetComponent<Train>();
    if (!_train) {
        engine::Log::Error("The train template has no Train");
        engine::GameObject::Destroy(copy);
        return;
    }
    _train->Init(this, stage);
    if (TrainsParent* trains = TrainsParent::Instance()) trains->AddTrain(_train);
    else engine::Log::Warning("Train of " + name() + " has no registry");
    onTrainSpawn().Raise();
}

}  // namespace game
