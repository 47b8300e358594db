#pragma once
// How a station looks, kept as plain state that the map view draws: the background's
// tint and drawing order, and for normal stations the size of the station sprite that
// grows with the stage.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/persistence/user_connectors_table.h"

namespace game {

class VisualStation : public engine::ComponentT<VisualStation> {
public:
    engine::Color backgroundColor;  // the background sprite's tint (the line colour)
    int backgroundSortingOrder = 0;
    float buildTime = 0.25f;        // seconds a stage change takes to show

    explicit VisualStation(int stationIndex = -1) : _stationIndex(stationIndex) {}

    virtual void Init(engine::Color backgroundColor, int stage);
    virtual void FastInit(engine::Color backgroundColor, const ConnectorInfo& info);
    virtual void SetStage(int stage);
    virtual void ResetStationIndex();
    virtual void CalculateSortingOrder(int colorIndex);

    // The visual variant, saved with the station; -1 until one is chosen.
    int StationIndex() const { return _stationIndex; }

protected:
    int _stationIndex = -1;
};

// A normal station: a disc whose size shows the stage.
class PointVisualStation : public engine::ComponentT<PointVisualStation, VisualStation> {
public:
    using ComponentT::ComponentT;

    float stationScale = 0;        // the station sprite's uniform scale
    int stationSortingOrder = 0;
    float _maxScale = 0.3f;

    void FastInit(engine::Color backgroundColor, const ConnectorInfo& info) override;
    // Grows (or shrinks) the sprite to the stage's size over buildTime.
    void SetStage(int stage) override;
    void CalculateSortingOrder(int colorIndex) override;

    float ScaleFor(int stage) const { return (static_cast<float>(stage) / 3.f) * _maxScale; }

private:
    engine::Routine Grow(float from, float to);
    engine::RoutineHandle _grow;
};

// A hub: keeps its laid-out look; only the background is tinted, and only when the
// station is initialised without a saved row.
class VisualBigStation : public engine::ComponentT<VisualBigStation, VisualStation> {
public:
    using ComponentT::ComponentT;

    std::vector<float> backgroundScales;

    void FastInit(engine::Color, const ConnectorInfo&) override {}
    void SetStage(int) override {}
    void ResetStationIndex() override {}
};

}  // namespace game
