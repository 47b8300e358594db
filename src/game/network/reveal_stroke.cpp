/*
 * Moves a head along a polyline by distance and decides when it leaves a stamp. Segment lengths
 * are measured once at construction; each Advance then adds to the progress and converts it back
 * into a point. Begin must come before the first Advance when a stroke is reused, as it resets
 * both the progress and the last stamp's distance.
 */
#include "game/network/reveal_stroke.h"

#include <cmath>
#include <utility>

namespace game {

RevealStroke::RevealStroke(std::vector<engine::Vec3> points, float speed)
    : _points(std::move(points)), _speed(speed) {
    CalculateSegments();
}

void RevealStroke::CalculateSegments() {
    _segmentsDistance.clear();
    totalDistance = 0;
    for (size_t i = 1; i < _points.size(); ++i) {
        const float length = engine::Vec3::Distance(_points[i - 1], _points[i]);
        _segmentsDistance.push_back(length);
        totalDistance += length;
    }
}

engine::Vec3 RevealStroke::GetPositionByDistance(float distance) const {
    if (_points.empty()) return {};
    float from = 0;
    for (size_t i = 0; i < _segmentsDistance.size(); ++i) {
        const float to = from + _segmentsDistance[i];
        // With segments of 3 and 4, distance 5 passes the first (3 < 5) and lands in the second,
        // where t = (5 - 3) / 4 = 0.5.
        if (to >= distance) {
            const float length = to - from;
            // Two equal neighbouring points give a zero length; t = 0 avoids dividing by it.
            const float t = length > 0 ? (distance - from) / length : 0.f;
            return _points[i] * (1.f - t) + _points[i + 1] * t;
        }
        from = to;
    }
    return _points.back();
}

engine::Vec3 RevealStroke::Begin() {
    _progress = 0;
    _lastInstDist = 0;
    return GetPositionByDistance(0);
}

RevealStroke::Step RevealStroke::Advance(float deltaTime) {
    // A speed that cannot move the head (a settings fault) would leave the rail
    // unbuilt for ever: the stroke then finishes on its first frame.
    if (!(_speed > 0)) {
        _progress = totalDistance;
    } else {
        _progress += _speed * deltaTime;
    }
    Step step;
    step.position = GetPositionByDistance(_progress);
    if (std::fabs(_progress - _lastInstDist) >= stampSpacing) {
        step.dropStamp = true;
        // Spacing counts from where the stamp really fell, not from a fixed grid: one dropped at
        // 0.20 makes the next due near 0.35. A frame drops one stamp at most, however far the head
        // moved.
        _lastInstDist = _progress;
    }
    return step;
}

}  // namespace game
