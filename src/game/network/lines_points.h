#pragma once
// The three points of a metro-style line: start, bend and end.
#include "engine/math.h"

namespace game {

class LinesPoints {
public:
    LinesPoints() = default;  // all three points at the origin
    LinesPoints(engine::Vec3 start, engine::Vec3 center, engine::Vec3 end)
        : _start(start), _center(center), _end(end) {}

    engine::Vec3 Start() const { return _start; }
    engine::Vec3 Center() const { return _center; }
    engine::Vec3 End() const { return _end; }

    engine::Vec3 StartToCenter() const { return _center - _start; }
    engine::Vec3 EndToCenter() const { return _center - _end; }
    // Midpoint of start and end (the bend plays no part).
    engine::Vec3 AveragePosition() const { return (_start + _end) * 0.5f; }
    // Straight distance from start to end, not the length of the two legs.
    float Magnitude() const { return ((_end - _center) + (_center - _start)).Length(); }

    bool operator==(const LinesPoints&) const = default;

private:
    engine::Vec3 _start;
    engine::Vec3 _center;
    engine::Vec3 _end;
};

}  // namespace game
