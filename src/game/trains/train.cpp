/*
 * Runs one train over the rail network, keeping its place as a rail, a route point index and the
 * stations it left and heads for. Init must come first: it makes the behaviours the per-frame
 * steps use and chooses the first rail. Each frame moves the train before turning, scaling and
 * layering it, so those steps work from the new position. Reaching a rail's end pays for the trip
 * and swaps in the next rail.
 */
#include "game/trains/train.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"

namespace game {
namespace {
// A squared distance: a train has arrived when it is within 0.00001 units of the point.
constexpr float kOnPoint = 1e-10f;

engine::Vec3 PositionOf(const Connector* c) { return c->gameObject()->position(); }
}  // namespace

Train::Train()
    : trainMotorData(std::make_shared<TrainMotorData>()),
      trainRotationData(std::make_shared<TrainRotationData>()),
      trainScaleData(std::make_shared<TrainScaleData>()),
      trainProfitData(std::make_shared<TrainProfitData>()),
      trainSortingOrderData(std::make_shared<TrainSortingOrderData>()) {}

// A copy shares the template's settings records and starts without behaviours: Init
// makes them.
Train::Train(const Train& o)
    : engine::ComponentT<Train>(o),
      trainStages(o.trainStages),
      trainMotorData(o.trainMotorData),
      trainRotationData(o.trainRotationData),
      trainScaleData(o.trainScaleData),
      trainProfitData(o.trainProfitData),
      trainSortingOrderData(o.trainSortingOrderData),
      _stage(o._stage) {}

void Train::RemapReferences(const engine::CloneMap& m) {
    for (auto& s : trainStages) s.Remap(m);
}

TrainStage* Train::_trainStage() {
    // Checked before the clamp, whose upper bound would be -1 here. With three looks, stage 2
    // gives index 1 and stage 5 is held at index 2.
    if (trainStages.empty()) return nullptr;
    const size_t i = static_cast<size_t>(std::clamp(_stage - 1, 0, static_cast<int>(trainStages.size()) - 1));
    return &trainStages[i];
}

void Train::Init(Connector* connector, int stage) {
    engine::GameObject& self = *gameObject();
    // Placed before anything else, as the direction, angle and scale below are measured from this
    // position.
    self.SetPosition(PositionOf(connector));

    const int count = static_cast<int>(connector->connections.size());
    const int index = engine::Random::Range(0, count);
    _startConnector = _currentConnector = connector;
    _targetConnector = count > 0 ? connector->connections[static_cast<size_t>(index)] : nullptr;
    // The rails of a station are added in the order of its connections; should they ever
    // differ, the rail that really joins the two stations is taken.
    _rail = index < connector->RailsCount() ? connector->Rails[static_cast<size_t>(index)] : nullptr;
    if (_targetConnector && (!_rail || !((_rail->startConnector == connector && _rail->endConnector == _targetConnector) ||
                                         (_rail->endConnector == connector && _rail->startConnector == _targetConnector)))) {
        Rail* joining = nullptr;
        if (connector->TryGetConnectingRail(_targetConnector, joining)) _rail = joining;
    }
    // Without a target there is no rail either, so steps guarded only by _rail can use
    // _targetConnector.
    if (!_targetConnector) _rail = nullptr;

    // The motor keeps a reference to its record, so the record must not be replaced while this
    // motor lives.
    _motor = std::make_unique<TrainMotor>(*trainMotorData);
    _rotation = std::make_unique<TrainRotation>(*trainRotationData);
    if (_rail) _rotation->SetDirection(*_rail, self.position());
    if (_targetConnector) _rotation->SetRotation(PositionOf(_targetConnector), self, true);
    _scale = std::make_unique<TrainScale>(*trainScaleData);
    if (_targetConnector) _scale->SetScale(*_currentConnector, self.position(), *_targetConnector);

    _stage = stage;
    _movePointIndex = 1;
    _profit = std::make_unique<TrainProfit>(*trainProfitData);
    ActivateTrain();
    SetTrainColor();
    _sortingOrder = std::make_unique<TrainSortingOrder>(*trainSortingOrderData);
    if (_rail) {
        SortingOrderStep();
        ScaleStep();
    }
    self.SetActive(true);
}

void Train::IncreaseStage() {
    ++_stage;
    ActivateTrain();
    SetTrainColor();
    // The new look takes the place, size and order of the old one at once.
    if (_rail && _sortingOrder) {
        ScaleStep();
        SortingOrderStep();
    }
}

void Train::UpdateSpeed(float newSpeed) {
    if (_motor) _motor->UpdateSpeed(newSpeed);
}

void Train::Update() {
    if (!_rail) return;
    PositionStep();
    // PositionStep may have dropped the rail, which the remaining steps dereference.
    if (!_rail) return;
    RotationStep();
    ScaleStep();
    SortingOrderStep();
}

void Train::PositionStep() {
    engine::GameObject& self = *gameObject();
    engine::Vec3 target = _rail->PointOf(_movePointIndex);
    // Arrival is tested before moving: the train lands exactly on a point in one frame and picks
    // the next point in a later one. With direction 1 it heads for points 1, 2, then 1 of the next
    // rail; with -1 for 1, 0, then 1.
    if (engine::Vec3::SqrDistance(self.position(), target) < kOnPoint) {
        if (_movePointIndex == 0 || _movePointIndex == 2) {
            // Paid first, because the update replaces both the rail and the station left, which
            // the payment reads.
            AddResources(_currentConnector);
            UpdateTargetConnector();
            if (!_rail) return;
            _movePointIndex = 1;
        } else {
            _movePointIndex = _rotation->Direction() == 1 ? 2 : 0;
        }
        target = _rail->PointOf(_movePointIndex);
    }
    _motor->Move(self, target);
}

void Train::RotationStep() { _rotation->SetRotation(_rail->PointOf(_movePointIndex), *gameObject(), true); }

void Train::ScaleStep() {
    TrainStage* look = _trainStage();
    if (!look || !look->trainStageObject) return;
    const engine::Vec3 position = gameObject()->position();
    const float toTarget = engine::Vec3::SqrDistance(position, PositionOf(_targetConnector));
    const float toCurrent = engine::Vec3::SqrDistance(position, PositionOf(_currentConnector));
    float value = 1;
    // Only the nearer station counts, and only if it is a terminus; at equal distances, or near
    // another kind of station, the value stays 1.
    if ((toTarget < toCurrent && _targetConnector->IsLast()) || (toCurrent < toTarget && _currentConnector->IsLast())) {
        _scale->SetScale(*_currentConnector, position, *_targetConnector);
        value = _scale->Value();
    }
    _scaleValue = value;
    look->trainStageObject->transform.localScale = {value, value, 1};
}

void Train::SortingOrderStep() {
    TrainStage* look = _trainStage();
    if (!look) return;
    const int base = _sortingOrder->CalculateSortingOrderBase(*_currentConnector, *_targetConnector, _rail->ColorIndex(),
                                                              gameObject()->position());
    const int direction = _rotation->Direction();
    look->SetBodySortingOrder(base + TrainSortingOrder::CalculateSortingOrderForTrain(direction));
    look->SetPointsSortingOrder(base + TrainSortingOrder::CalculateSortingOrderForPassengers(direction));
}

void Train::AddResources(Connector* connector) {
    RailBuilder* builder = RailBuilder::Instance();
    // A coefficient below 1 counts as 1: 0.5 pays like 1, while 1.5 is kept.
    const float k = std::max(builder ? builder->PointsCoefficient() : 1.f, 1.f);
    const engine::Vec3 at = PositionOf(connector);
    _profit->AddCoins(*_rail, at, k, _stage);
    _profit->AddExperience(*_rail, k, _stage);
}

void Train::UpdateTargetConnector() {
    Connector* t = _targetConnector;
    const int n = static_cast<int>(t->connections.size());
    if (n == 0) {  // the station lost its rails (a new game is clearing the network)
        // Update does nothing from here on until Init gives the train a rail again.
        _rail = nullptr;
        return;
    }
    int i = t->Index();
    // Compared while _currentConnector is still the station just left. Arriving from A at a
    // station joined to A and B, an answer of A is dropped and the cursor asked again; a lone
    // connection is accepted, which turns the train back.
    if (n > 1 && t->connections[static_cast<size_t>(i)] == _currentConnector) i = t->Index();
    _currentConnector = t;
    _targetConnector = t->connections[static_cast<size_t>(i)];
    Rail* next = t->GetConnectingRail(_targetConnector);
    if (!next && i < t->RailsCount()) next = t->Rails[static_cast<size_t>(i)];
    _rail = next;
    // The station may be point 0 or point 2 of the new rail, so the direction is worked out anew.
    if (_rail) _rotation->SetDirection(*_rail, gameObject()->position());
}

void Train::ActivateTrain() {
    for (auto& s : trainStages)
        if (s.trainStageObject) s.trainStageObject->SetActive(false);
    if (TrainStage* look = _trainStage(); look && look->trainStageObject) look->trainStageObject->SetActive(true);
}

void Train::SetTrainColor() {
    TrainStage* look = _trainStage();
    if (!look || !_startConnector) return;
    // The colour is that of the station the train started at, whatever rail it is on. A channel of
    // 0.5 with a multiplier of 0.8 becomes 0.4; alpha is set to 1.
    const engine::Color c = ColorSetter::GetColor(_startConnector->Color());
    const float m = GameSettings::Instance().trainColorMultiply;
    look->SetBodyColor({c.r * m, c.g * m, c.b * m, 1});
}

}  // namespace game
