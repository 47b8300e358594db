/*
 * Keeps the list of trains and walks it to pass on speed changes, to clear a game and to report
 * state. Awake subscribes to the booster and OnDestroy unsubscribes, since the handler holds this
 * object's pointer.
 */
#include "game/trains/trains_parent.h"

#include "engine/game_object.h"
#include "game/boosters/speed_booster.h"
#include "game/core/game_controller.h"
#include "game/core/instance_cache.h"
#include "game/network/connector.h"
#include "game/trains/train.h"

namespace game {

TrainsParent* TrainsParent::Instance() {
    if (GameController* gc = GameController::Instance(); gc && gc->TrainsParent) return gc->TrainsParent;
    return InstanceCache<TrainsParent>::Get(true);
}

void TrainsParent::Awake() {
    // Removing first keeps a single subscription if Awake runs again.
    SpeedBooster::onTrainSpeedChange().Remove(this);
    SpeedBooster::onTrainSpeedChange().Add(this, [this](float speed) {
        for (Train* t : trainsList) t->UpdateSpeed(speed);
    });
}

void TrainsParent::OnDestroy() {
    SpeedBooster::onTrainSpeedChange().Remove(this);
    InstanceCache<TrainsParent>::Forget(this);
}

void TrainsParent::AddTrain(Train* train) {
    if (!train) return;
    train->gameObject()->SetParent(gameObject(), true);
    train->gameObject()->name = "Train " + std::to_string(trainsList.size());
    trainsList.push_back(train);
}

void TrainsParent::NewGameClear() {
    for (Train* t : trainsList) {
        // The point is released only if it still refers to this train, and before the train is
        // destroyed; a start station that is not a Point is passed over.
        if (auto* point = dynamic_cast<Point*>(t->startConnector()); point && point->_train == t)
            point->_train = nullptr;
        engine::GameObject::Destroy(t->gameObject());
    }
    // The list must be emptied here, or the next speed change would reach destroyed trains.
    trainsList.clear();
}

std::vector<TrainsParent::TrainInfo> TrainsParent::TrainsInfo() const {
    std::vector<TrainInfo> out;
    out.reserve(trainsList.size());
    for (const Train* t : trainsList)
        out.push_back({t->gameObject()->name, t->stage(), t->currentConnector() ? t->currentConnector()->ID() : 0,
                       t->targetConnector() ? t->targetConnector()->ID() : 0});
    return out;
}

}  // namespace game
