#pragma once
// The 2D physics world: the enabled colliders of the running engine, the trigger overlap
// events (run in the frame's trigger phase) and point queries.
//
// A pair overlaps when at least one of its colliders is a trigger and their shapes touch.
// A new pair raises OnTriggerEnter2D on every component of both objects (each told the
// other collider); a pair that no longer overlaps raises OnTriggerExit2D. A collider that
// is disabled, deactivated or destroyed ends its pairs at once: the other side hears the
// exit (and its own side too, while its object stays active).
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider2d.h"

namespace engine {

class Physics2D {
public:
    explicit Physics2D(Engine& e);
    ~Physics2D();
    static Physics2D& Get();

    // The first enabled collider (in the order they were enabled) containing the point.
    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);

    // Runs the overlap check now (the trigger phase calls it every frame).
    void UpdateTriggers();
    size_t colliderCount() const { return _colliders.size(); }
    size_t overlapCount() const { return _pairs.size(); }

private:
    friend class Collider2D;
    struct Pair {
        uint64_t a, b;  // serials, a < b
        Collider2D* ca;
        Collider2D* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    static void Notify(Collider2D* self, Collider2D* other, bool enter);

    Engine& _engine;
    std::vector<Collider2D*> _colliders;
    std::vector<Pair> _pairs;      // sorted
    std::vector<Pair> _scratch;
    struct Entry { float minX; uint32_t index; };
    std::vector<Entry> _sweep;
    std::vector<WorldShape2> _shapes;
    uint64_t _nextSerial = 1;
};

}  // namespace engine
