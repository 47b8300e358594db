#pragma once
// The geometry and pacing of a rail's reveal: a stroke runs along the route points at
// a set speed, its head carrying the current stamp, and a stamp stays behind every
// stampSpacing units. The reveal scene objects drive one of these per frame and do
// the drawing; this holds no scene state.
#include <vector>

#include "engine/math.h"

namespace game {

class RevealStroke {
public:
    static constexpr float stampSpacing = 0.15f;

    struct Step {
        engine::Vec3 position;  // where the current stamp is shown this frame
        bool dropStamp = false; // a new stamp is placed here and becomes the current one
    };

    RevealStroke() = default;
    // points: the route to reveal along (for a rail: start, bend, end);
    // speed: world units per second.
    RevealStroke(std::vector<engine::Vec3> points, float speed);

    // Lengths of the segments between consecutive points and their sum.
    void CalculateSegments();
    // The point at this distance along the route; the last point beyond its end, the
    // origin for a route without points.
    engine::Vec3 GetPositionByDistance(float distance) const;

    // Starts the stroke at distance 0 and returns where the first stamp goes.
    engine::Vec3 Begin();
    // True while the head has not reached the end of the route.
    bool IsRunning() const { return _progress < totalDistance; }
    // One frame of the stroke: moves the head by speed × deltaTime. With a speed of
    // zero or less the head jumps to the end.
    Step Advance(float deltaTime);
    float Progress() const { return _progress; }

    const std::vector<engine::Vec3>& Points() const { return _points; }
    const std::vector<float>& SegmentsDistance() const { return _segmentsDistance; }
    float Speed() const { return _speed; }

    float totalDistance = 0;

private:
    std::vector<engine::Vec3> _points;
    float _speed = 0;
    std::vector<float> _segmentsDistance;
    float _progress = 0;
    float _lastInstDist = 0;
};

// Position of the next free stamp in a pool of poolSize stamps: the stamps are looked
// at cyclically from (lastIndex + 1) modulo poolSize, each once. -1 when every stamp
// is in use or the pool is empty.
template <typename IsFree>
int FindFreeMaskIndex(int poolSize, int lastIndex, IsFree isFree) {
    if (poolSize <= 0) return -1;
    const int first = ((lastIndex + 1) % poolSize + poolSize) % poolSize;
    for (int step = 0; step < poolSize; ++step) {
        const int index = (first + step) % poolSize;
        if (isFree(index)) return index;
    }
    return -1;
}

}  // namespace game
