/*
 * Turns a station's colour and stage into plain values for drawing. Setting a stage on a normal
 * station eases its scale over several frames, while FastInit applies the saved stage at once.
 */
#include "game/network/visual_station.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/network/sorting_order_calculator.h"

namespace game {

void VisualStation::Init(engine::Color color, int stage) {
    backgroundColor = color;
    SetStage(stage);
}

void VisualStation::FastInit(engine::Color color, const ConnectorInfo& info) {
    backgroundColor = color;
    _stationIndex = info.visualStationIndex;
}

void VisualStation::SetStage(int) {}

// The variant comes from the map data; nothing picks another one.
void VisualStation::ResetStationIndex() {}

void VisualStation::CalculateSortingOrder(int colorIndex) {
    backgroundSortingOrder = SortingOrderCalculator::GetOrder(SortingObject::StationBackground, colorIndex);
}

void PointVisualStation::FastInit(engine::Color color, const ConnectorInfo& info) {
    VisualStation::FastInit(color, info);
    StopRoutine(_grow);
    stationScale = ScaleFor(info.stage);
}

// The running growth is stopped first, so two routines never write the scale together; the new one
// continues from the size reached so far. Without a build time, or while inactive, the size is set
// directly.
void PointVisualStation::SetStage(int stage) {
    const float target = ScaleFor(stage);
    StopRoutine(_grow);
    if (buildTime <= 0 || !isActiveAndEnabled()) {
        stationScale = target;
        return;
    }
    _grow = StartRoutine(Grow(stationScale, target));
}

engine::Routine PointVisualStation::Grow(float from, float to) {
    float t = 0;
    while (t < buildTime) {
        co_await engine::NextFrame{};
        t += engine::Engine::Current().time().deltaTime;
        // Linear: halfway from 0.1 to 0.2 gives 0.15. The cap stops a long last frame from
        // overshooting.
        stationScale = from + (to - from) * std::min(1.f, t / buildTime);
    }
    stationScale = to;
}

void PointVisualStation::CalculateSortingOrder(int colorIndex) {
    VisualStation::CalculateSortingOrder(colorIndex);
    stationSortingOrder = SortingOrderCalculator::GetOrder(SortingObject::Station, colorIndex);
}

}  // namespace game
