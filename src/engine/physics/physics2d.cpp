/*
 * Turns colliders into world-space circles and boxes, tests these against points and each other,
 * and tells game objects when trigger pairs begin and end. Colliders enter the world's list when
 * enabled and leave it when disabled, which ends their pairs at once. In the trigger phase a sweep
 * builds the current pairs from fresh shapes and compares them with the previous list to find what
 * changed. Pairs are keyed and sorted by serial number, which both the comparison and the later
 * lookups depend on. Handlers can re-enter this code through Remove, so the lists are updated
 * before handlers run.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/per_engine.h"

namespace engine {

// ---- colliders -----------------------------------------------------------------------------

void Collider2D::OnEnable() { Physics2D::Get().Add(this); }

void Collider2D::OnDisable() {
    // Get() would build a new world just to remove a collider from it, for instance when objects
    // are torn down after the engine's world is gone.
    if (auto* p = PerEngine<Physics2D>::GetIfExists()) p->Remove(this);
}

bool Collider2D::OverlapPoint(Vec2 world) const { return ShapeContains(ComputeWorldShape(), world); }

WorldShape2 CircleCollider2D::ComputeWorldShape() const {
    WorldShape2 s;
    s.kind = WorldShape2::Kind::Circle;
    const GameObject* o = gameObject();
    s.center = o->TransformPoint(Vec3(offset)).xy();
    Vec3 sc = o->lossyScale();
    // A circle stays a circle under uneven scale, and fabs keeps the radius positive on mirrored
    // objects: radius 0.5 at scale (-2, 1) gives 1.
    s.radius = radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
    s.bounds = {{s.center.x - s.radius, s.center.y - s.radius},
                {s.center.x + s.radius, s.center.y + s.radius}};
    return s;
}

WorldShape2 BoxCollider2D::ComputeWorldShape() const {
    WorldShape2 s;
    s.kind = WorldShape2::Kind::Box;
    const GameObject* o = gameObject();
    Vec2 h = size * 0.5f;
    const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // The bounds start inside out, so the first corner replaces both ends.
    s.bounds = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int i = 0; i < 4; ++i) {
        // The offset is added before the transform, so an offset box swings around the object's
        // origin when the object rotates, not around its own centre.
        Vec2 p = o->TransformPoint(Vec3(offset + local[i])).xy();
        s.corners[i] = p;
        s.bounds.min = {std::min(s.bounds.min.x, p.x), std::min(s.bounds.min.y, p.y)};
        s.bounds.max = {std::max(s.bounds.max.x, p.x), std::max(s.bounds.max.y, p.y)};
    }
    s.center = (s.corners[0] + s.corners[2]) * 0.5f;
    return s;
}

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool InQuad(const Vec2 (&q)[4], Vec2 p) {
    // Inside when on the same side of all four edges (either winding).
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        // A point within the tolerance of an edge's line counts for neither side, so the border
        // belongs to the box.
        if (c > 1e-9f) ++pos;
        if (c < -1e-9f) ++neg;
    }
    return pos == 0 || neg == 0;
}

float SqrDistToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float l = ab.SqrLength();
    // t is the projection of p on the segment, held to its ends; a zero-length segment uses a and
    // avoids dividing by zero. For a = (0,0), b = (4,0), p = (6,1), t is 24/16, clamped to 1, and
    // the squared distance is 5.
    float t = l > 0 ? std::clamp(Vec2::Dot(p - a, ab) / l, 0.f, 1.f) : 0.f;
    return (a + ab * t - p).SqrLength();
}

// The axis need not have unit length, because both boxes' projections are stretched by the same
// factor. The strict comparisons at the end make boxes that merely touch count as overlapping.
bool Separated(const Vec2 (&a)[4], const Vec2 (&b)[4], Vec2 axis) {
    float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float pa = Vec2::Dot(a[i], axis), pb = Vec2::Dot(b[i], axis);
        amin = std::min(amin, pa); amax = std::max(amax, pa);
        bmin = std::min(bmin, pb); bmax = std::max(bmax, pb);
    }
    return amax < bmin || bmax < amin;
}

bool CircleBox(const WorldShape2& c, const WorldShape2& b) {
    // Needed for a circle lying wholly inside the box, where no edge is within its radius.
    if (InQuad(b.corners, c.center)) return true;
    float r2 = c.radius * c.radius;
    for (int i = 0; i < 4; ++i)
        if (SqrDistToSegment(c.center, b.corners[i], b.corners[(i + 1) % 4]) <= r2) return true;
    return false;
}
}  // namespace

bool ShapeContains(const WorldShape2& s, Vec2 p) {
    if (s.kind == WorldShape2::Kind::Circle) return (p - s.center).SqrLength() <= s.radius * s.radius;
    return InQuad(s.corners, p);
}

bool ShapesOverlap(const WorldShape2& a, const WorldShape2& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    using K = WorldShape2::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r;
    }
    if (a.kind == K::Circle) return CircleBox(a, b);
    if (b.kind == K::Circle) return CircleBox(b, a);
    // Separating axis test: opposite sides of a box are parallel, so two neighbouring edges of
    // each box supply all the directions needed. One axis with a gap proves the boxes apart.
    for (const auto* q : {&a.corners, &b.corners})
        for (int i = 0; i < 2; ++i) {
            Vec2 e = (*q)[i + 1] - (*q)[i];
            if (Separated(a.corners, b.corners, {-e.y, e.x})) return false;
        }
    return true;
}

// ---- the world -----------------------------------------------------------------------------

Physics2D::Physics2D(Engine& e) : _engine(e) {
    e.AddSystem(Phase::Triggers, this, [this] { UpdateTriggers(); });
}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Get() { return PerEngine<Physics2D>::Get(); }

void Physics2D::Add(Collider2D* c) {
    if (std::find(_colliders.begin(), _colliders.end(), c) != _colliders.end()) return;
    // Each listing takes a new serial, so a collider that was disabled and enabled again forms new
    // pairs rather than resuming old ones. Appending also keeps the list in serial order.
    c->_serial = _nextSerial++;
    _colliders.push_back(c);
}

void Physics2D::Remove(Collider2D* c) {
    auto it = std::find(_colliders.begin(), _colliders.end(), c);
    if (it == _colliders.end()) return;
    // erase keeps the order of enabling, which decides what OverlapPoint returns; swapping in the
    // last element would break that.
    _colliders.erase(it);
    // Its pairs end now; the pointers go out of the list before anyone is told.
    std::vector<Pair> ended;
    _pairs.erase(std::remove_if(_pairs.begin(), _pairs.end(),
                                [&](const Pair& p) {
                                    if (p.ca != c && p.cb != c) return false;
                                    // The predicate also collects the ended pairs. remove_if keeps
                                    // the survivors in their order, so _pairs stays sorted for
                                    // binary_search.
                                    ended.push_back(p);
                                    return true;
                                }),
                 _pairs.end());
    for (const Pair& p : ended) {
        Collider2D* other = p.ca == c ? p.cb : p.ca;
        Notify(other, c, false);
        Notify(c, other, false);
    }
}

void Physics2D::Notify(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* o = self->gameObject();
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    std::vector<Component*> comps;
    // Iterates over a copy, since a handler may add or remove components and disturb the object's
    // own list.
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyed()) continue;
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    // Shapes are computed afresh for each query, so the answer follows objects moved since the
    // last trigger phase.
    for (Collider2D* c : Get()._colliders)
        if (c->OverlapPoint(world)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Get()._colliders)
        if (c->OverlapPoint(world)) out.push_back(c);
    return out;
}

void Physics2D::UpdateTriggers() {
    // Only pairs with a trigger count; with no trigger listed (no finger drawing a rail)
    // there is nothing to sweep, and pairs left from before end below.
    _scratch.clear();
    const bool anyTrigger =
        std::any_of(_colliders.begin(), _colliders.end(), [](const Collider2D* c) { return c->isTrigger; });
    // Sort and sweep along x over this frame's shapes.
    const size_t n = anyTrigger ? _colliders.size() : 0;
    _shapes.resize(n);
    _sweep.resize(n);
    for (size_t i = 0; i < n; ++i) {
        _shapes[i] = _colliders[i]->ComputeWorldShape();
        // The index leads back to _colliders and _shapes once the entries are sorted, so neither
        // may change order until the sweep is done.
        _sweep[i] = {_shapes[i].bounds.min.x, static_cast<uint32_t>(i)};
    }
    std::sort(_sweep.begin(), _sweep.end(),
              [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < n; ++i) {
        uint32_t ia = _sweep[i].index;
        const WorldShape2& sa = _shapes[ia];
        // Entries are ordered by left edge, so the first one starting beyond sa's right edge ends
        // the search. If sa spans 0 to 2 and the next entries start at 1.5, 2 and 2.1, the first
        // two are tested and the third stops the loop.
        for (size_t j = i + 1; j < n && _sweep[j].minX <= sa.bounds.max.x; ++j) {
            uint32_t ib = _sweep[j].index;
            Collider2D* ca = _colliders[ia];
            Collider2D* cb = _colliders[ib];
            if (!ca->isTrigger && !cb->isTrigger) continue;
            // Colliders on the same object never form a pair.
            if (ca->gameObject() == cb->gameObject()) continue;
            if (ca->gameObject()->destroyed() || cb->gameObject()->destroyed()) continue;
            if (!ShapesOverlap(sa, _shapes[ib])) continue;
            // The sweep order changes as objects move, so the lower serial goes first. Otherwise
            // one lasting contact could appear as (3,7) and then (7,3), raising a false exit and
            // enter.
            if (ca->_serial > cb->_serial) std::swap(ca, cb);
            _scratch.push_back({ca->_serial, cb->_serial, ca, cb});
        }
    }
    std::sort(_scratch.begin(), _scratch.end());

    // Differences against last frame; the new list is in place before anyone is told, so
    // a handler that disables a collider finds consistent state.
    std::vector<Pair> entered, exited;
    // Both inputs must be sorted. With 1-2 and 1-3 before and 1-3 and 2-3 now, 2-3 has entered and
    // 1-2 has exited.
    std::set_difference(_scratch.begin(), _scratch.end(), _pairs.begin(), _pairs.end(),
                        std::back_inserter(entered));
    std::set_difference(_pairs.begin(), _pairs.end(), _scratch.begin(), _scratch.end(),
                        std::back_inserter(exited));
    _pairs.swap(_scratch);
    // Pairs compare by serial alone, so the lookup doesn't dereference the collider pointers, and
    // a collider re-enabled by a handler doesn't match its old pair.
    auto stillListed = [this](const Pair& p) {
        return std::binary_search(_pairs.begin(), _pairs.end(), p);
    };
    for (const Pair& p : exited) {
        Notify(p.ca, p.cb, false);
        Notify(p.cb, p.ca, false);
    }
    for (const Pair& p : entered) {
        if (!stillListed(p)) continue;  // ended by an earlier handler
        Notify(p.ca, p.cb, true);
        // The first handler may have disabled either collider; Remove has then already sent the
        // exits, and an enter now would arrive after its own exit.
        if (stillListed(p)) Notify(p.cb, p.ca, true);
    }
}

}  // namespace engine
