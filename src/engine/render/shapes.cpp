#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSamePoint = 1e-4f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void PushTri(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Copies the outline without consecutive repeats and without a closing copy of the
// first point.
std::vector<Vec2> CleanOutline(std::span<const Vec2> in) {
    std::vector<Vec2> pts;
    pts.reserve(in.size());
    for (Vec2 p : in) {
        if (pts.empty() || (p - pts.back()).SqrLength() > kSamePoint * kSamePoint) pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kSamePoint * kSamePoint)
        pts.pop_back();
    return pts;
}

// Is p inside or on the triangle abc (of orientation sign `s`)?
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float s) {
    return s * Cross(b - a, p - a) >= 0 && s * Cross(c - b, p - b) >= 0 &&
           s * Cross(a - c, p - c) >= 0;
}

// Fan of triangles around `center` along an arc starting at center + `from`, turning
// by `sweep` radians in `steps` pieces.
void ArcFan(Vec2 center, Vec2 from, float sweep, int steps, std::vector<Vec2>& out) {
    steps = std::max(1, steps);
    Vec2 prev = center + from;
    for (int i = 1; i <= steps; ++i) {
        Vec2 next = center + Rotate(from, sweep * static_cast<float>(i) / steps);
        PushTri(out, center, prev, next);
        prev = next;
    }
}

int ArcSteps(float radius, float sweep) {
    return std::max(1, static_cast<int>(std::ceil(Shapes::SegmentsFor(radius) *
                                                  std::fabs(sweep) / (2 * kPi))));
}

}  // namespace

float Shapes::SignedArea(std::span<const Vec2> p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

float Shapes::TrianglesArea(std::span<const Vec2> t) {
    double a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) a += std::fabs(Cross(t[i + 1] - t[i], t[i + 2] - t[i])) * 0.5;
    return static_cast<float>(a);
}

bool Shapes::Triangulate(std::span<const Vec2> polygon, std::vector<Vec2>& out) {
    std::vector<Vec2> pts = CleanOutline(polygon);
    const size_t n = pts.size();
    if (n < 3) return false;
    const float area = SignedArea(pts);
    if (std::fabs(area) < 1e-9f) return false;
    const float s = area > 0 ? 1.f : -1.f;
    if (n == 3) {
        PushTri(out, pts[0], pts[1], pts[2]);
        return true;
    }

    // Ear clipping over a ring of indices. A corner is an ear when it turns the same way
    // as the whole outline and no other corner that is not convex lies in its triangle
    // (only reflex corners can poke into an ear of a simple polygon).
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = i;
    auto turn = [&](size_t k) {
        size_t m = ring.size();
        Vec2 a = pts[ring[(k + m - 1) % m]], b = pts[ring[k]], c = pts[ring[(k + 1) % m]];
        return s * Cross(b - a, c - b);
    };
    // Collinear corners carry no area; treat turns this small as straight.
    const float straight = 1e-7f * std::fabs(area);

    bool clean = true;
    size_t k = 0, sinceLastEar = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        k %= m;
        const float t = turn(k);
        bool ear = false;
        if (std::fabs(t) <= straight) {
            // A straight corner or a zero-width spike: drop it without a triangle.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            sinceLastEar = 0;
            continue;
        }
        if (t > 0) {
            Vec2 a = pts[ring[(k + m - 1) % m]], b = pts[ring[k]], c = pts[ring[(k + 1) % m]];
            ear = true;
            for (size_t j = 0; j < m && ear; ++j) {
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                Vec2 p = pts[ring[j]];
                if ((p - a).SqrLength() <= kSamePoint * kSamePoint ||
                    (p - b).SqrLength() <= kSamePoint * kSamePoint ||
                    (p - c).SqrLength() <= kSamePoint * kSamePoint)
                    continue;
                if (turn(j) > straight) continue;  // convex corners cannot block an ear
                if (InTriangle(p, a, b, c, s)) ear = false;
            }
            if (ear) {
                PushTri(out, a, b, c);
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                sinceLastEar = 0;
                continue;
            }
        }
        ++k;
        if (++sinceLastEar > m) {
            // No ear in a whole round: the outline crosses itself or is numerically
            // degenerate. Cut the first convex corner anyway so something is drawn.
            clean = false;
            size_t pick = 0;
            float best = -1e30f;
            for (size_t j = 0; j < m; ++j) {
                float tj = turn(j);
                if (tj > best) { best = tj; pick = j; }
            }
            Vec2 a = pts[ring[(pick + m - 1) % m]], b = pts[ring[pick]], c = pts[ring[(pick + 1) % m]];
            if (best > 0) PushTri(out, a, b, c);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(pick));
            sinceLastEar = 0;
        }
    }
    Vec2 a = pts[ring[0]], b = pts[ring[1]], c = pts[ring[2]];
    if (std::fabs(Cross(b - a, c - a)) > straight) PushTri(out, a, b, c);
    return clean;
}

namespace {

// Appends the trapezoid between the heights y0 < y1 whose left side runs from (l0, y0)
// to (l1, y1) and right side from (r0, y0) to (r1, y1): a rectangle as wide as both
// sides allow, and a triangle for whatever each side leaves over.
void PushTrapezoid(std::vector<Vec2>& out, float y0, float y1, float l0, float l1, float r0,
                   float r1) {
    const float in = std::max(l0, l1), outX = std::min(r0, r1);
    if (!(outX > in)) {
        // The sides cross over: too narrow for a rectangle.
        if (r0 > l0) PushTri(out, {l0, y0}, {r0, y0}, {r1, y1});
        if (r1 > l1) PushTri(out, {l0, y0}, {r1, y1}, {l1, y1});
        return;
    }
    if (l0 < l1) PushTri(out, {l0, y0}, {in, y0}, {in, y1});
    else if (l1 < l0) PushTri(out, {in, y0}, {in, y1}, {l1, y1});
    PushTri(out, {in, y0}, {outX, y0}, {outX, y1});
    PushTri(out, {in, y0}, {outX, y1}, {in, y1});
    if (r1 < r0) PushTri(out, {outX, y0}, {r0, y0}, {outX, y1});
    else if (r0 < r1) PushTri(out, {outX, y0}, {r1, y1}, {outX, y1});
}

}  // namespace

bool Shapes::TriangulateInBands(std::span<const Vec2> polygon, std::vector<Vec2>& out) {
    std::vector<Vec2> pts = CleanOutline(polygon);
    const size_t n = pts.size();
    if (n < 3 || std::fabs(SignedArea(pts)) < 1e-9f) return false;

    // The outline's edges that are not level, lower end first.
    struct Edge {
        Vec2 lo, hi;
        // Where the edge crosses height y (lo.y <= y <= hi.y). Ends come out exactly,
        // so the bands above and below a corner share its point.
        float XAt(float y) const {
            if (y <= lo.y) return lo.x;
            if (y >= hi.y) return hi.x;
            return lo.x + (hi.x - lo.x) * ((y - lo.y) / (hi.y - lo.y));
        }
    };
    std::vector<Edge> edges;
    std::vector<float> levels;
    levels.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        levels.push_back(a.y);
        if (a.y == b.y) continue;
        edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    // Sweep the bands between consecutive corner heights. Inside a band the edges that
    // cross it pair up left to right (inside between the first and second, the third and
    // fourth, ...). A piece stays open while the same two edges bound it, so a band is
    // only cut where a corner changes what bounds it.
    struct Open {
        size_t left, right;
        float from;
    };
    std::vector<Open> open, next;
    std::vector<std::pair<float, size_t>> crossing;
    const size_t before = out.size();
    auto close = [&](const Open& o, float to) {
        const Edge &l = edges[o.left], &r = edges[o.right];
        PushTrapezoid(out, o.from, to, l.XAt(o.from), l.XAt(to), r.XAt(o.from), r.XAt(to));
    };
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        const float y0 = levels[k], y1 = levels[k + 1], mid = (y0 + y1) * 0.5f;
        crossing.clear();
        for (size_t e = 0; e < edges.size(); ++e)
            if (edges[e].lo.y <= y0 && edges[e].hi.y >= y1) crossing.push_back({edges[e].XAt(mid), e});
        if (crossing.size() % 2 != 0) {
            // A closed outline crosses every level line an even number of times; only
            // rounding in a broken outline gets here.
            out.resize(before);
            return Triangulate(polygon, out);
        }
        std::sort(crossing.begin(), crossing.end());
        next.clear();
        for (size_t i = 0; i < crossing.size(); i += 2) {
            const size_t l = crossing[i].second, r = crossing[i + 1].second;
            auto it = std::find_if(open.begin(), open.end(),
                                   [&](const Open& o) { return o.left == l && o.right == r; });
            next.push_back({l, r, it != open.end() ? it->from : y0});
            if (it != open.end()) it->left = it->right = edges.size();  // carried on
        }
        for (const Open& o : open)
            if (o.left != edges.size()) close(o, y0);
        open.swap(next);
    }
    for (const Open& o : open) close(o, levels.back());
    return true;
}

int Shapes::SegmentsFor(float radius) {
    constexpr float kTolerance = 0.33f;  // pixels between the chord and the arc
    if (!(radius > kTolerance)) return 8;
    float step = 2 * std::acos(1 - kTolerance / radius);
    int n = static_cast<int>(std::ceil(2 * kPi / step));
    return std::clamp(n, 8, 160);
}

void Shapes::Disc(Vec2 center, float radius, std::vector<Vec2>& out, int segments) {
    if (!(radius > 0)) return;
    if (segments <= 0) segments = SegmentsFor(radius);
    // Start half a step off the axes: the software rasteriser can open a hairline along
    // an exactly vertical edge shared by two triangles.
    float half = kPi / static_cast<float>(segments);
    if (segments > 12) {
        ArcFan(center, Vec2{std::cos(half), std::sin(half)} * radius, 2 * kPi, segments, out);
        return;
    }
    // A small disc (few segments: few pixels across) costs its triangles' set-up more than
    // their pixels: the outline zigzagged from its first corner takes two triangles fewer
    // than a fan from the centre. Pairs of corners that mirror each other about the first
    // one's axis are never straight above each other, so no inner edge is upright.
    auto corner = [&](int k) {
        float a = half + 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        return center + Vec2{std::cos(a), std::sin(a)} * radius;
    };
    // lo walks forward from the first corner, hi backward; each step cuts one triangle.
    int lo = 1, hi = segments - 1;
    PushTri(out, corner(0), corner(lo), corner(hi));
    bool front = true;
    while (hi - lo > 1) {
        if (front) {
            PushTri(out, corner(lo), corner(lo + 1), corner(hi));
            ++lo;
        } else {
            PushTri(out, corner(hi), corner(lo), corner(hi - 1));
            --hi;
        }
        front = !front;
    }
}

void Shapes::Ring(Vec2 center, float innerRadius, float outerRadius, std::vector<Vec2>& out,
                  int segments) {
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    if (!(outerRadius > 0)) return;
    if (!(innerRadius > 0)) {
        Disc(center, outerRadius, out, segments);
        return;
    }
    if (segments <= 0) segments = SegmentsFor(outerRadius);
    Vec2 pi = center + Vec2{innerRadius, 0}, po = center + Vec2{outerRadius, 0};
    for (int i = 1; i <= segments; ++i) {
        float ang = 2 * kPi * static_cast<float>(i) / segments;
        Vec2 dir{std::cos(ang), std::sin(ang)};
        Vec2 ni = center + dir * innerRadius, no = center + dir * outerRadius;
        PushTri(out, pi, po, no);
        PushTri(out, pi, no, ni);
        pi = ni;
        po = no;
    }
}

void Shapes::Polyline(std::span<const Vec2> points, float width, std::vector<Vec2>& out,
                      bool closed) {
    if (!(width > 0)) return;
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points)
        if (pts.empty() || (p - pts.back()).SqrLength() > kSamePoint * kSamePoint) pts.push_back(p);
    if (closed)
        while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kSamePoint * kSamePoint)
            pts.pop_back();
    const float half = width * 0.5f;
    if (pts.size() == 1) {
        Disc(pts[0], half, out);
        return;
    }
    if (pts.empty()) return;
    if (pts.size() == 2) closed = false;

    const size_t n = pts.size();
    const size_t segs = closed ? n : n - 1;
    auto dirOf = [&](size_t i) { return (pts[(i + 1) % n] - pts[i]).Normalized(); };

    for (size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 nrm = Perp(dirOf(i)) * half;
        PushTri(out, a + nrm, b + nrm, b - nrm);
        PushTri(out, a + nrm, b - nrm, a - nrm);
    }
    // Round joins: a wedge on the outer side of every bend.
    for (size_t j = closed ? 0 : 1; j < (closed ? n : n - 1); ++j) {
        Vec2 d0 = dirOf((j + n - 1) % n), d1 = dirOf(j);
        float cr = Cross(d0, d1), dt = Vec2::Dot(d0, d1);
        if (std::fabs(cr) < 1e-6f && dt > 0) continue;  // straight on
        Vec2 u, v;
        if (std::fabs(cr) < 1e-6f) {
            // Turning right back: a half disc ahead of the incoming segment.
            Vec2 from = Perp(d0) * half;
            ArcFan(pts[j], from, -kPi, ArcSteps(half, kPi), out);
            continue;
        }
        if (cr > 0) {
            u = -Perp(d0);
            v = -Perp(d1);
        } else {
            u = Perp(d0);
            v = Perp(d1);
        }
        float sweep = std::atan2(Cross(u, v), Vec2::Dot(u, v));
        ArcFan(pts[j], u * half, sweep, ArcSteps(half, sweep), out);
    }
    if (!closed) {
        Vec2 d0 = dirOf(0), d1 = dirOf(n - 2);
        ArcFan(pts[0], Perp(d0) * half, kPi, ArcSteps(half, kPi), out);       // through -d0
        ArcFan(pts[n - 1], -Perp(d1) * half, kPi, ArcSteps(half, kPi), out);  // through +d1
    }
}

void Shapes::Quad(Rect r, std::vector<Vec2>& out) {
    Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    PushTri(out, a, b, c);
    PushTri(out, a, c, d);
}

void Shapes::RoundedRect(Rect rect, float radius, std::vector<Vec2>& out) {
    Rect& r = rect;
    if (r.w < 0) { r.x += r.w; r.w = -r.w; }
    if (r.h < 0) { r.y += r.h; r.h = -r.h; }
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    if (!(radius > 0.01f)) {
        Quad(r, out);
        return;
    }
    // An axis-aligned quad for the body (the software renderer fills it as a plain
    // rectangle, much faster than triangles, above all when blending) and a cap above
    // and below it. The pieces only share edges, so a translucent rectangle stays even.
    auto body = [&](Rect part) {
        if (part.w > 1e-3f && part.h > 1e-3f) Quad(part, out);
    };
    body({r.x, r.y + radius, r.w, r.h - 2 * radius});
    // The top and bottom caps (two corners and the flat between them) are each a stack
    // of level strips, one per step of the corners, each strip two triangles. Every
    // triangle is about as wide as the rectangle but only a step tall, so a rasteriser
    // that walks bounding boxes spends little outside it; a fan from the middle would be
    // all slivers. No two pieces share an exactly vertical edge: the software rasteriser
    // opens hairlines along those when it blends.
    const int steps = std::max(2, SegmentsFor(radius) / 4);
    auto cap = [&](float edgeY, float dir) {
        // dir = -1: the top cap (corners above edgeY); +1: the bottom cap.
        const float left = r.x + radius, right = r.x + r.w - radius;
        Vec2 l0{r.x, edgeY}, r0{r.x + r.w, edgeY};
        for (int i = 1; i <= steps; ++i) {
            const float a = kPi / 2 * static_cast<float>(i) / steps;
            const float c = std::cos(a) * radius, y = edgeY + dir * std::sin(a) * radius;
            Vec2 l1{left - c, y}, r1{right + c, y};
            PushTri(out, l0, r0, r1);
            if (r1.x - l1.x > 1e-4f) PushTri(out, l0, r1, l1);
            l0 = l1;
            r0 = r1;
        }
    };
    cap(r.y + radius, -1);
    cap(r.y + r.h - radius, 1);
}

void Shapes::ClipToConvex(std::span<const Vertex> triangles, std::span<const Vec2> convex,
                          std::vector<Vertex>& out) {
    std::vector<Vec2> clip = CleanOutline(convex);
    if (clip.size() < 3) return;
    const float s = SignedArea(clip) >= 0 ? 1.f : -1.f;
    const size_t m = clip.size();
    auto side = [&](size_t e, Vec2 p) {
        Vec2 a = clip[e], b = clip[(e + 1) % m];
        return s * Cross(b - a, p - a);
    };
    auto lerp = [](const Vertex& p, const Vertex& q, float t) {
        return Vertex{Vec2::Lerp(p.pos, q.pos, t), Color::Lerp(p.color, q.color, t)};
    };

    std::vector<Vertex> poly, next;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        poly.assign(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                    triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
        for (size_t e = 0; e < m && poly.size() >= 3; ++e) {
            bool allIn = true;
            for (const Vertex& v : poly) allIn &= side(e, v.pos) >= 0;
            if (allIn) continue;
            next.clear();
            for (size_t k = 0; k < poly.size(); ++k) {
                const Vertex& p = poly[k];
                const Vertex& q = poly[(k + 1) % poly.size()];
                float dp = side(e, p.pos), dq = side(e, q.pos);
                if (dp >= 0) next.push_back(p);
                if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
            }
            poly.swap(next);
        }
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            out.push_back(poly[0]);
            out.push_back(poly[k]);
            out.push_back(poly[k + 1]);
        }
    }
}

void Shapes::Emit(DrawList& list, std::span<const Vec2> triangles, Color color) {
    if (triangles.empty()) return;
    thread_local std::vector<Vertex> verts;
    verts.clear();
    verts.reserve(triangles.size());
    for (Vec2 p : triangles) verts.push_back({p, color});
    list.AddTriangles(verts.data(), verts.size());
}

namespace {
thread_local std::vector<Vec2> scratch;
}

void Shapes::FillPolygon(DrawList& list, std::span<const Vec2> polygon, Color color) {
    scratch.clear();
    Triangulate(polygon, scratch);
    Emit(list, scratch, color);
}

void Shapes::FillDisc(DrawList& list, Vec2 center, float radius, Color color) {
    scratch.clear();
    Disc(center, radius, scratch);
    Emit(list, scratch, color);
}

void Shapes::FillRing(DrawList& list, Vec2 center, float innerRadius, float outerRadius,
                      Color color) {
    scratch.clear();
    Ring(center, innerRadius, outerRadius, scratch);
    Emit(list, scratch, color);
}

void Shapes::DrawPolyline(DrawList& list, std::span<const Vec2> points, float width, Color color,
                          bool closed) {
    scratch.clear();
    Polyline(points, width, scratch, closed);
    Emit(list, scratch, color);
}

void Shapes::FillRoundedRect(DrawList& list, Rect rect, float radius, Color color) {
    scratch.clear();
    RoundedRect(rect, radius, scratch);
    Emit(list, scratch, color);
}

void Shapes::FillRect(DrawList& list, Rect rect, Color color) {
    scratch.clear();
    Quad(rect, scratch);
    Emit(list, scratch, color);
}

}  // namespace engine
