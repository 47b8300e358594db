// ValidateMap: everything a map must satisfy for the game to be playable from the first
// rail to the last region. Each message names the ids involved.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "game/map/map_content.h"

namespace game {

namespace {

constexpr float kEdgeTolerance = 0.02f;  // shared borders are written with 2 decimals

// %g drops trailing zeros and keeps six significant digits, so messages show 14 and 0.5 where
// std::to_string would give 14.000000 and 0.500000.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Pt(engine::Vec2 p) { return "[" + Num(p.x) + ", " + Num(p.y) + "]"; }

std::string Col(ConnectorColor c) { return std::string(ConnectorColorName(c)); }

bool InsideOrOn(engine::Vec2 p, const std::vector<engine::Vec2>& poly) {
    return PointInPolygon(p, poly) || DistanceToOutline(p, poly) <= kEdgeTolerance;
}

// A station together with its owners. The pointers lead into the MapContent being checked, so its
// vectors must not change while a Validator is in use.
struct StationAt {
    const StationContent* station;
    const RegionContent* region;
    const AreaContent* area;
};

// Gathers faults instead of stopping at the first, so one run reports as much as possible.
// CollectIds fills the lookup tables that the later checks read; those checks only add faults, and
// each guards itself against bad data an earlier one has already reported.
class Validator {
public:
    Validator(const MapContent& map, const MapRules& rules) : _map(map), _rules(rules) {}

    std::vector<std::string> Run() {
        if (_map.areas.empty()) {
            Fault("map: no areas");
            // The explicit move is needed because a member is not moved out by a plain return. It
            // hands the list over, so Run is meant to be called once per Validator.
            return std::move(_faults);
        }
        // Has to come first: near regions, neighbours, reachability, the tutorial route and the
        // spacing check all work from the tables it fills.
        CollectIds();
        CheckAreas();
        CheckRegions();
        CheckStations();
        CheckSpacing();
        CheckReachability();
        CheckStartRegions();
        CheckTutorial();
        CheckCamera();
        return std::move(_faults);
    }

private:
    void Fault(std::string message) { _faults.push_back(std::move(message)); }

    static std::string AreaText(const AreaContent& a) { return std::string("area ") + MapAreaName(a.name); }

    void CollectIds() {
        for (const auto& a : _map.areas) {
            for (size_t g = 0; g < a.regions.size(); ++g) {
                const auto& r = a.regions[g];
                if (r.id < 1)
                    Fault(AreaText(a) + ", regions[" + std::to_string(g) + "]: region id " +
                          std::to_string(r.id) + " must be 1 or more");
                // try_emplace keeps the first region when an id repeats, and _areaOf is written
                // only in that case. Both tables therefore have the same keys, which the
                // _areaOf.at() calls further down rely on.
                auto [it, fresh] = _regions.try_emplace(r.id, &r);
                if (!fresh)
                    Fault("region " + std::to_string(r.id) + ": id used by two regions (\"" +
                          it->second->name + "\" and \"" + r.name + "\")");
                else
                    _areaOf[r.id] = &a;
                for (size_t s = 0; s < r.stations.size(); ++s) {
                    const auto& st = r.stations[s];
                    if (st.id < 1)
                        Fault("region " + std::to_string(r.id) + ", stations[" + std::to_string(s) +
                              "]: station id " + std::to_string(st.id) + " must be 1 or more");
                    auto [sit, sfresh] = _stations.try_emplace(st.id, StationAt{&st, &r, &a});
                    if (!sfresh)
                        Fault("station " + std::to_string(st.id) + ": id used twice (regions " +
                              std::to_string(sit->second.region->id) + " and " +
                              std::to_string(r.id) + ")");
                    // Repeated ids are added here too, so position, neighbour and camera checks
                    // still cover a station that _stations left out.
                    _all.push_back({&st, &r, &a});
                }
            }
        }
    }

    void CheckAreas() {
        std::map<int, size_t> seen;
        for (size_t i = 0; i < _map.areas.size(); ++i) {
            const auto& a = _map.areas[i];
            auto [it, fresh] = seen.try_emplace(static_cast<int>(a.name), i);
            if (!fresh)
                Fault(AreaText(a) + ": listed twice (areas[" + std::to_string(it->second) +
                      "] and areas[" + std::to_string(i) + "])");
            if (a.outline.size() < 3)
                Fault(AreaText(a) + ": outline needs at least 3 points");
            else if (std::abs(PolygonArea(a.outline)) < 1e-3f)
                Fault(AreaText(a) + ": outline encloses no surface");
            if (a.regions.empty()) Fault(AreaText(a) + ": has no regions");
            // An area without regions fails this test as well, since any_of over nothing is false;
            // it gets both messages.
            bool own = std::any_of(a.regions.begin(), a.regions.end(),
                                   [&](const RegionContent& r) { return r.id == a.firstRegion; });
            if (!own)
                Fault(AreaText(a) + ": firstRegion " + std::to_string(a.firstRegion) +
                      " is not a region of this area");
            if (a.hasCenter && a.outline.size() >= 3 && !PointInPolygon(a.center, a.outline))
                Fault(AreaText(a) + ": center " + Pt(a.center) + " lies outside the outline");
        }
    }

    void CheckRegions() {
        for (const auto& a : _map.areas) {
            bool outlineOk = a.outline.size() >= 3;
            for (const auto& r : a.regions) {
                auto rid = "region " + std::to_string(r.id);
                // The signed area is taken without its sign, so polygons may run clockwise or
                // counter-clockwise. Three points on one line enclose nothing and fail. The result
                // also gates the geometric checks below, which mean little on a broken polygon.
                bool polyOk = r.polygon.size() >= 3 && std::abs(PolygonArea(r.polygon)) >= 1e-3f;
                if (!polyOk) Fault(rid + ": polygon needs at least 3 points around a surface");
                if (polyOk && outlineOk) {
                    // Stops at the first point outside, so a misplaced polygon gives one message
                    // rather than one per corner.
                    for (auto p : r.polygon)
                        if (!InsideOrOn(p, a.outline)) {
                            Fault(rid + ": polygon point " + Pt(p) + " lies outside " + AreaText(a));
                            break;
                        }
                }
                // No edge tolerance here, unlike the polygon points above: the lock has to pass
                // PointInPolygon itself.
                if (polyOk && !PointInPolygon(r.lockPosition, r.polygon))
                    Fault(rid + ": lock position " + Pt(r.lockPosition) + " lies outside its polygon");
                if (r.stations.empty()) Fault(rid + ": has no stations");

                std::set<int> listed;
                for (int n : r.nearRegions) {
                    // The set remembers ids already met in this list. A repeat is reported and
                    // skipped, so the checks below do not report the same link again.
                    if (!listed.insert(n).second) {
                        Fault(rid + ": lists near region " + std::to_string(n) + " twice");
                        continue;
                    }
                    if (n == r.id) {
                        Fault(rid + ": lists itself as a near region");
                        continue;
                    }
                    auto it = _regions.find(n);
                    if (it == _regions.end()) {
                        Fault(rid + ": near region " + std::to_string(n) + " does not exist");
                        continue;
                    }
                    // Near links must run both ways, because Reach follows them only in the
                    // direction they are listed. If region 1 lists 2 but 2 does not list 1, the
                    // fault appears once, under region 1.
                    const auto& back = it->second->nearRegions;
                    if (std::find(back.begin(), back.end(), r.id) == back.end())
                        Fault(rid + ": near region " + std::to_string(n) + " does not list " +
                              std::to_string(r.id) + " back");
                }
            }
        }
    }

    void CheckStations() {
        for (const auto& at : _all) {
            const auto& s = *at.station;
            const auto& r = *at.region;
            auto sid = "station " + std::to_string(s.id);
            // The overlap search in the else branch runs when the station was not found outside
            // its own polygon, so a misplaced station gets one message here instead of several.
            // Regions are compared by address, which keeps two regions with the same id apart.
            if (r.polygon.size() >= 3 && !PointInPolygon(s.position, r.polygon))
                Fault(sid + ": position " + Pt(s.position) + " lies outside its region " +
                      std::to_string(r.id));
            else
                for (const auto& other : _map.areas)
                    for (const auto& g : other.regions)
                        if (&g != &r && g.polygon.size() >= 3 && PointInPolygon(s.position, g.polygon))
                            Fault(sid + ": position " + Pt(s.position) + " of region " +
                                  std::to_string(r.id) + " also lies inside region " +
                                  std::to_string(g.id) + " (regions overlap)");

            std::set<int> listed;
            // Counts distinct neighbours that exist and share the station's colour. A neighbour
            // that fails to list this station back still counts, so that fault does not also
            // trigger the message about having no neighbour.
            int usable = 0;
            for (const auto& n : s.neighbours) {
                auto nid = std::to_string(n.id);
                if (!listed.insert(n.id).second) {
                    Fault(sid + ": lists neighbour " + nid + " twice");
                    continue;
                }
                if (n.id == s.id) {
                    Fault(sid + ": lists itself as a neighbour");
                    continue;
                }
                // Written as a negated range test so that NaN is caught too: every comparison with
                // NaN is false, which makes the negation true.
                if (!(n.coefficient >= 0 && n.coefficient <= _rules.maxCoefficient))
                    Fault(sid + ": colour coefficient " + Num(n.coefficient) + " towards " + nid +
                          " is outside 0.." + Num(_rules.maxCoefficient));
                auto it = _stations.find(n.id);
                if (it == _stations.end()) {
                    Fault(sid + ": neighbour " + nid + " does not exist");
                    continue;
                }
                const auto& o = *it->second.station;
                if (o.color != s.color) {
                    Fault(sid + ": neighbour " + nid + " is " + Col(o.color) + " but the station is " +
                          Col(s.color) + "; rails only join one colour");
                    continue;
                }
                ++usable;
                // Looks for the return entry in the neighbour's own list, as a rail has to be
                // listed from both ends.
                auto back = std::find_if(o.neighbours.begin(), o.neighbours.end(),
                                         [&](const NeighbourContent& b) { return b.id == s.id; });
                if (back == o.neighbours.end())
                    Fault(sid + ": neighbour " + nid + " does not list " + std::to_string(s.id) +
                          " back, so the rail could only be drawn one way");
                else if (s.id < o.id && Effective(back->coefficient) != Effective(n.coefficient))
                    Fault(sid + ": colour coefficient towards " + nid + " is " + Num(n.coefficient) +
                          " but " + nid + " uses " + Num(back->coefficient) +
                          "; the rail's colour would depend on its direction");
            }
            if (usable == 0)
                Fault(sid + std::string(s.kind == StationKind::Point ? " (Point)" : "") +
                      ": no neighbour of its colour; no rail can ever reach it");
        }
    }

    // Treats 0 as 1, the way a neighbour entry defines it, so 0 at one end and 1 at the other
    // count as equal.
    static float Effective(float coefficient) { return coefficient == 0 ? 1.f : coefficient; }

    void CheckSpacing() {
        // Bucket by cells as large as the spacing so only near pairs are compared.
        float cell = std::max(_rules.minStationSpacing, 0.01f);
        // Maps a cell to indices into _all. Cells are at least as wide as the spacing, so two
        // stations closer than that differ by at most one cell on each axis, and searching the 3
        // by 3 block around a station finds every such pair. The lower limit of 0.01 on the cell
        // size prevents a division by zero when the spacing rule is 0.
        std::unordered_map<long long, std::vector<size_t>> grid;
        // Packs both cell numbers into one integer: cx in the upper 32 bits, cy in the lower 32.
        // The mask confines a negative cy to its own half.
        auto key = [&](int cx, int cy) { return (static_cast<long long>(cx) << 32) ^ (cy & 0xffffffffLL); };
        for (size_t i = 0; i < _all.size(); ++i) {
            auto p = _all[i].station->position;
            // floor keeps cells equally wide across zero. With a cell of 0.5, x = -0.1 falls in
            // cell -1 and x = 0.1 in cell 0, while a plain cast to int would put both in cell 0.
            grid[key(int(std::floor(p.x / cell)), int(std::floor(p.y / cell)))].push_back(i);
        }
        for (size_t i = 0; i < _all.size(); ++i) {
            auto p = _all[i].station->position;
            int cx = int(std::floor(p.x / cell)), cy = int(std::floor(p.y / cell));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    auto it = grid.find(key(cx + dx, cy + dy));
                    if (it == grid.end()) continue;
                    for (size_t j : it->second) {
                        // Handles each pair once, from its lower index, and keeps a station from
                        // being compared with itself.
                        if (j <= i) continue;
                        float d = engine::Vec2::Distance(p, _all[j].station->position);
                        // Strictly less, so stations exactly at the minimum spacing are accepted.
                        if (d < _rules.minStationSpacing)
                            Fault("stations " + std::to_string(_all[i].station->id) + " and " +
                                  std::to_string(_all[j].station->id) + " are " + Num(d) +
                                  " apart, closer than " + Num(_rules.minStationSpacing));
                    }
                }
        }
    }

    // Regions reached from `start` over near links, optionally only inside one area.
    std::set<int> Reach(int start, const AreaContent* within) const {
        // Breadth-first search. An id goes into seen when it is queued, not when it is taken out,
        // so no region is queued twice and circular near links still end. The start is included
        // unconditionally, even when it is unknown or lies outside the given area.
        std::set<int> seen{start};
        std::queue<int> todo;
        todo.push(start);
        while (!todo.empty()) {
            auto it = _regions.find(todo.front());
            todo.pop();
            if (it == _regions.end()) continue;
            for (int n : it->second->nearRegions) {
                // Ids that do not exist are passed over here, having been reported by
                // CheckRegions; this also guarantees that _areaOf.at(n) below finds its entry.
                if (!_regions.count(n) || seen.count(n)) continue;
                if (within && _areaOf.at(n) != within) continue;
                seen.insert(n);
                todo.push(n);
            }
        }
        return seen;
    }

    static std::string IdList(const std::vector<int>& ids) {
        std::string s;
        for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
        return s;
    }

    void CheckReachability() {
        // A freshly bought area offers all its regions, then only near regions of open
        // ones; a new game may start in any area alone, so each area must hang together.
        for (const auto& a : _map.areas) {
            // Without a usable first region the search has no starting point, and CheckAreas has
            // already reported the cause.
            if (a.regions.empty() || !_regions.count(a.firstRegion)) continue;
            auto seen = Reach(a.firstRegion, &a);
            std::vector<int> lost;
            for (const auto& r : a.regions)
                if (!seen.count(r.id)) lost.push_back(r.id);
            if (!lost.empty())
                Fault(AreaText(a) + ": regions " + IdList(lost) + " cannot be reached from region " +
                      std::to_string(a.firstRegion) + " through near regions of the area");
        }
        const auto* first = _map.FirstArea();
        if (!first || !_regions.count(first->firstRegion)) return;
        // The second search may cross area borders. An area can hang together by itself and still
        // be cut off from the rest of the map, which only this pass notices.
        auto seen = Reach(first->firstRegion, nullptr);
        std::vector<int> lost;
        for (const auto& [id, r] : _regions)
            if (!seen.count(id)) lost.push_back(id);
        // _regions is unordered, so sorting gives the same message for the same map on each run.
        std::sort(lost.begin(), lost.end());
        if (!lost.empty())
            Fault("map: regions " + IdList(lost) + " are not linked by near regions to the first region " +
                  std::to_string(first->firstRegion));
    }

    bool SameRegionNeighbour(const StationContent& s, const RegionContent& r) const {
        for (const auto& n : s.neighbours) {
            auto it = _stations.find(n.id);
            // Comparing region pointers rather than ids ties the neighbour to this very region
            // object, even when another region repeats its id.
            if (it != _stations.end() && it->second.region == &r && it->second.station->color == s.color)
                return true;
        }
        return false;
    }

    void CheckStartRegions() {
        for (const auto& a : _map.areas) {
            auto it = _regions.find(a.firstRegion);
            // Skips a first region that is missing or recorded under another area; CheckAreas or
            // the duplicate id check has reported those cases.
            if (it == _regions.end() || _areaOf.at(a.firstRegion) != &a) continue;
            const auto& r = *it->second;
            // One Point with a same-colour neighbour in the region is enough; the neighbour itself
            // may be of either kind.
            bool ok = std::any_of(r.stations.begin(), r.stations.end(), [&](const StationContent& s) {
                return s.kind == StationKind::Point && SameRegionNeighbour(s, r);
            });
            if (!ok)
                Fault(AreaText(a) + ": first region " + std::to_string(r.id) +
                      " has no Point with a neighbour of its colour inside the region; a game "
                      "started there could run no train");
        }
    }

    // The cost per unit loses its fraction and the length is rounded to a whole number before they
    // are multiplied. At a cost of 11, a rail of 4.4 units counts as 4 and costs 44, within a
    // purse of 50; one of 4.6 counts as 5 and costs 55, beyond it.
    long long RailPrice(engine::Vec2 a, engine::Vec2 b) const {
        auto base = static_cast<long long>(std::trunc(_rules.baseRoadCost));
        auto length = static_cast<long long>(std::nearbyint(engine::Vec2::Distance(a, b)));
        return base * length;
    }

    // Cheapest price of a same-colour chain from `from` to `to` through stations of `r`;
    // -1 when there is none.
    long long RouteInside(const StationContent& from, const StationContent& to,
                          const RegionContent& r) const {
        // Dijkstra's search over neighbour links, with best holding the lowest price known per
        // station. Rounding happens per rail, so a detour may be cheaper than a direct link: at 11
        // per unit, two rails of 1.4 cost 11 each, 22 together, while a single rail of 2.8 costs
        // 33.
        std::unordered_map<int, long long> best{{from.id, 0}};
        using Item = std::pair<long long, int>;
        // std::greater turns the queue around so the cheapest entry comes out first. With prices
        // that are not negative, the target's price is therefore final when it is first taken out.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        open.push({0, from.id});
        while (!open.empty()) {
            auto [cost, id] = open.top();
            open.pop();
            if (id == to.id) return cost;
            // An improved station is pushed again and its old entry stays in the queue. If a
            // station was queued at 44 and later at 33, the 33 entry is expanded and the 44 one is
            // dropped here.
            if (cost > best[id]) continue;
            const auto& cur = *_stations.at(id).station;
            for (const auto& n : cur.neighbours) {
                auto it = _stations.find(n.id);
                // Leaving the region ends a chain, even if the path would come back: the route has
                // to stay among the stations of r.
                if (it == _stations.end() || it->second.region != &r) continue;
                const auto& o = *it->second.station;
                if (o.color != from.color) continue;
                long long c = cost + RailPrice(cur.position, o.position);
                auto b = best.find(o.id);
                if (b == best.end() || c < b->second) {
                    best[o.id] = c;
                    open.push({c, o.id});
                }
            }
        }
        return -1;
    }

    void CheckTutorial() {
        const auto* area = _map.FirstArea();
        if (!area) return;
        auto it = _regions.find(area->firstRegion);
        if (it == _regions.end()) return;
        const auto& r = *it->second;
        auto rid = "tutorial region " + std::to_string(r.id);
        // Guards the fixed indices below. Entries 0 and 3 are picked by their place in the list,
        // so reordering a region's stations in the map file changes which pair is tested.
        if (r.stations.size() < 4) {
            Fault(rid + ": holds " + std::to_string(r.stations.size()) +
                  " stations; the tutorial needs at least 4");
            return;
        }
        const auto& s0 = r.stations[0];
        const auto& s3 = r.stations[3];
        auto pair = "stations " + std::to_string(s0.id) + " and " + std::to_string(s3.id);
        if (s0.color != s3.color) {
            Fault(rid + ": " + pair + " (entries 0 and 3) are " + Col(s0.color) + " and " +
                  Col(s3.color) + "; the first rail must join one colour");
            return;
        }
        // One Point at either end is enough. This fault does not end the check, so the price is
        // still tested.
        if (s0.kind != StationKind::Point && s3.kind != StationKind::Point)
            Fault(rid + ": neither of " + pair + " is a Point, so the first rail starts no train");
        // The price covers the whole chain between the two stations, not only a direct rail. A
        // price equal to the purse passes; -1 means that no chain exists.
        long long price = RouteInside(s0, s3, r);
        if (price < 0)
            Fault(rid + ": no chain of " + Col(s0.color) + " neighbours joins " + pair +
                  " inside the region");
        else if (price > _rules.startCoins)
            Fault(rid + ": the first rail between " + pair + " costs " + std::to_string(price) +
                  " coins, more than the starting purse of " + std::to_string(_rules.startCoins));
    }

    void CheckCamera() {
        const auto& c = _map.camera;
        // The negated comparison also rejects NaN, which a test for zoomMin <= 0 would let
        // through.
        if (!(c.zoomMin > 0)) Fault("camera: zoomMin " + Num(c.zoomMin) + " must be above 0");
        if (c.addZoom < 0) Fault("camera: addZoom " + Num(c.addZoom) + " must not be negative");
        // The zoom the opening eases to. With the default values this is 6 + 8 = 14, below zoomMax
        // of 40 and a whole number, so both tests pass.
        float target = c.zoomMin + c.addZoom;
        if (target > c.zoomMax)
            Fault("camera: zoomMin + addZoom = " + Num(target) + " lies beyond zoomMax " + Num(c.zoomMax));
        // The tolerance grows with the value, because float rounding does too: around 14 it is
        // 0.000014, so a sum such as 14.5 is reported while a tiny rounding error is not.
        if (std::abs(target - std::nearbyint(target)) > 1e-6f * std::max(1.f, std::abs(target)))
            Fault("camera: zoomMin + addZoom = " + Num(target) +
                  " is not a whole number, so the opening zoom would never settle");
        if (!(c.boundsMin.x < c.boundsMax.x && c.boundsMin.y < c.boundsMax.y)) {
            Fault("camera: bounds min " + Pt(c.boundsMin) + " must lie below and left of max " +
                  Pt(c.boundsMax));
            // With the bounds reversed or empty, no point could lie inside, and every station
            // would be reported for that one mistake.
            return;
        }
        auto inside = [&](engine::Vec2 p) {
            return p.x >= c.boundsMin.x && p.x <= c.boundsMax.x && p.y >= c.boundsMin.y &&
                   p.y <= c.boundsMax.y;
        };
        if (!inside(c.tutorialPose)) Fault("camera: tutorialPose " + Pt(c.tutorialPose) + " lies outside the bounds");
        // Collected into one message, so wrong bounds do not produce a line per station.
        std::vector<int> outside;
        for (const auto& at : _all)
            if (!inside(at.station->position)) outside.push_back(at.station->id);
        if (!outside.empty()) Fault("camera: stations " + IdList(outside) + " lie outside the bounds");
    }

    // Both are references, so the map and the rules must outlive the Validator. ValidateMap meets
    // this by using a temporary that is gone before it returns.
    const MapContent& _map;
    const MapRules& _rules;
    std::vector<std::string> _faults;
    // Keyed by id, with the first holder kept when ids repeat; the same goes for _stations.
    std::unordered_map<int, const RegionContent*> _regions;
    std::unordered_map<int, const AreaContent*> _areaOf;
    std::unordered_map<int, StationAt> _stations;
    // Every station in file order, repeated ids included. CheckSpacing uses positions in this list
    // to identify stations, since ids may not be unique.
    std::vector<StationAt> _all;
};

}  // namespace

std::vector<std::string> ValidateMap(const MapContent& map, const MapRules& rules) {
    return Validator(map, rules).Run();
}

}  // namespace game
