#pragma once
// A rail between two stations of one colour: its drawn line (a child "RailLine" copied
// from the rail-line template) and the three route points trains run along: the start
// station, the bend and the end station.
#include <array>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "game/network/lines_points.h"

namespace game {

class Connector;
class RailLine;

class Rail : public engine::ComponentT<Rail> {
public:
    Connector* startConnector = nullptr;  // the station the route reaches first
    Connector* endConnector = nullptr;
    std::array<engine::Vec3, 3> points{};

    int ColorIndex() const { return _colorIndex; }
    // The reveal has ended (a restored rail is drawn in full at once, so it is built too).
    bool IsBuilded() const { return _isBuilded; }
    // Straight distance between the stations (the line's Magnitude).
    float LineDistance() const;
    // Where the line's bend piece sits.
    engine::Vec3 CenterPosition() const;
    engine::Vec3 PointOf(int index) const { return points[static_cast<size_t>(index)]; }
    RailLine* Line() const { return _railLine; }

    // Draws the rail between the stations: along `linesPoints` when given, else along
    // the metro-style line computed from the station positions now.
    void Init(Connector* startConnector, Connector* endConnector, std::optional<LinesPoints> linesPoints);
    // Starts the reveal after `delay` seconds; the rail counts as built when it ends.
    void InitMasking(float delay);
    void Activate();
    void Hide();
    void MarkBuilded() { _isBuilded = true; }

    void RemapReferences(const engine::CloneMap& m) override;

private:
    RailLine* _railLine = nullptr;
    int _colorIndex = 0;
    bool _isBuilded = false;
};

}  // namespace game
