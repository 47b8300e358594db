/*
 * Reads the map's JSON into content structs, answers lookups by id, and supplies polygon geometry.
 * LoadFile and LoadResource only fetch the text; Load parses it and walks down from areas to
 * regions to stations, with a Reader checking each value. The first bad field ends the load with a
 * MapContentError. Load finishes with Reindex, on which the id lookups depend, so code that
 * changes `areas` afterwards must call it again. Pointers returned by the lookups lead into
 * `areas` and last only as long as its elements stay in place.
 */
#include "game/map/map_content.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace game {

using nlohmann::json;

namespace {

// The order must follow the values of AreaName, because LoadArea and MapAreaName convert between
// table index and enum with a plain cast.
constexpr const char* kAreaNames[kAreaCount] = {"Manhattan", "Brooklin", "Queens", "Staten",
                                                "Bronx"};

// Reads one document, remembering the file so every error can name it with the field.
class Reader {
public:
    explicit Reader(const std::string& fileName) : _file(fileName) {}

    // Paths look like areas[0].regions[2].id, which leads straight to the bad value. Since this
    // never returns, the callers can use a value right after their check.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw MapContentError(_file + ": " + path + ": " + what);
    }

    // Loaders check `obj` with Object first; otherwise a value of the wrong type would be reported
    // as a missing field. A key that holds null counts as present and fails later, at the type
    // check.
    const json& Field(const json& obj, const std::string& path, const char* key) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(Join(path, key), "missing");
        return *it;
    }

    const json& Object(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected an object, found " + Kind(j));
        return j;
    }

    const json& Array(const json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected an array, found " + Kind(j));
        return j;
    }

    // Whole numbers are accepted as well, so 3 and 3.0 give the same result.
    float Number(const json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number, found " + Kind(j));
        double v = j.get<double>();
        if (!std::isfinite(v)) Fail(path, "not a finite number");
        return static_cast<float>(v);
    }

    // 3.0 is refused because the parser holds it as a floating-point number. 3000000000 passes the
    // type check but fails the range check, being above INT_MAX.
    int Integer(const json& j, const std::string& path) const {
        if (!j.is_number_integer()) Fail(path, "expected an integer, found " + Kind(j));
        auto v = j.get<long long>();
        if (v < INT_MIN || v > INT_MAX) Fail(path, "integer out of range");
        return static_cast<int>(v);
    }

    std::string Text(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a string, found " + Kind(j));
        return j.get<std::string>();
    }

    engine::Vec2 Point(const json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 2) Fail(path, "expected a point [x, y]");
        return {Number(j[0], path + "[0]"), Number(j[1], path + "[1]")};
    }

    // No minimum length is demanded, so a polygon or outline may be empty and the geometry
    // functions below have to cope with that.
    std::vector<engine::Vec2> Points(const json& j, const std::string& path) const {
        Array(j, path);
        std::vector<engine::Vec2> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], Index(path, i)));
        return out;
    }

    // Top-level fields have an empty path and get no leading dot: "camera", but "camera.bounds"
    // one level down.
    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

private:
    static std::string Kind(const json& j) {
        if (j.is_null()) return "null";
        if (j.is_boolean()) return "a boolean";
        if (j.is_number()) return "a number";
        if (j.is_string()) return "a string";
        if (j.is_array()) return "an array";
        return "an object";
    }

    std::string _file;
};

// The name, visual and visualIndex may be left out and then keep the defaults of StationContent;
// the other fields are required. Names of kinds and visuals must match exactly, including case.
StationContent LoadStation(const Reader& r, const json& j, const std::string& path) {
    r.Object(j, path);
    StationContent s;
    s.id = r.Integer(r.Field(j, path, "id"), Reader::Join(path, "id"));
    if (auto it = j.find("name"); it != j.end()) s.name = r.Text(*it, Reader::Join(path, "name"));

    auto kindPath = Reader::Join(path, "kind");
    auto kind = r.Text(r.Field(j, path, "kind"), kindPath);
    if (kind == "Point") s.kind = StationKind::Point;
    else if (kind == "Station") s.kind = StationKind::Station;
    else r.Fail(kindPath, "unknown kind \"" + kind + "\" (expected Point or Station)");

    auto colorPath = Reader::Join(path, "color");
    auto color = r.Text(r.Field(j, path, "color"), colorPath);
    auto parsed = ParseConnectorColor(color);
    if (!parsed) r.Fail(colorPath, "unknown colour \"" + color + "\"");
    s.color = *parsed;

    s.position = r.Point(r.Field(j, path, "position"), Reader::Join(path, "position"));

    if (auto it = j.find("visual"); it != j.end()) {
        auto vp = Reader::Join(path, "visual");
        auto v = r.Text(*it, vp);
        if (v == "Normal") s.visual = StationVisual::Normal;
        else if (v == "Big") s.visual = StationVisual::Big;
        else r.Fail(vp, "unknown visual \"" + v + "\" (expected Normal or Big)");
    }
    if (auto it = j.find("visualIndex"); it != j.end())
        s.visualIndex = r.Integer(*it, Reader::Join(path, "visualIndex"));

    auto nbPath = Reader::Join(path, "neighbours");
    // A reference into the parsed document, which Load keeps alive until all the loaders have
    // returned.
    const auto& nbs = r.Array(r.Field(j, path, "neighbours"), nbPath);
    s.neighbours.reserve(nbs.size());
    for (size_t i = 0; i < nbs.size(); ++i) {
        auto np = Reader::Index(nbPath, i);
        r.Object(nbs[i], np);
        NeighbourContent n;
        n.id = r.Integer(r.Field(nbs[i], np, "id"), Reader::Join(np, "id"));
        // Without a coefficient the default of NeighbourContent stays. A written 0 is kept as 0
        // here and becomes 1 only in the map builder.
        if (auto it = nbs[i].find("coefficient"); it != nbs[i].end())
            n.coefficient = r.Number(*it, Reader::Join(np, "coefficient"));
        s.neighbours.push_back(n);
    }
    return s;
}

RegionContent LoadRegion(const Reader& r, const json& j, const std::string& path) {
    r.Object(j, path);
    RegionContent g;
    g.id = r.Integer(r.Field(j, path, "id"), Reader::Join(path, "id"));
    if (auto it = j.find("name"); it != j.end()) g.name = r.Text(*it, Reader::Join(path, "name"));
    g.polygon = r.Points(r.Field(j, path, "polygon"), Reader::Join(path, "polygon"));
    g.lockPosition = r.Point(r.Field(j, path, "lockPosition"), Reader::Join(path, "lockPosition"));
    auto nearPath = Reader::Join(path, "nearRegions");
    // The ids are stored as read, whether or not such regions exist: a near region may come later
    // in the document, so the map builder resolves them.
    const auto& near = r.Array(r.Field(j, path, "nearRegions"), nearPath);
    for (size_t i = 0; i < near.size(); ++i)
        g.nearRegions.push_back(r.Integer(near[i], Reader::Index(nearPath, i)));
    auto stPath = Reader::Join(path, "stations");
    const auto& st = r.Array(r.Field(j, path, "stations"), stPath);
    g.stations.reserve(st.size());
    for (size_t i = 0; i < st.size(); ++i)
        g.stations.push_back(LoadStation(r, st[i], Reader::Index(stPath, i)));
    return g;
}

AreaContent LoadArea(const Reader& r, const json& j, const std::string& path) {
    r.Object(j, path);
    AreaContent a;
    auto namePath = Reader::Join(path, "name");
    auto name = r.Text(r.Field(j, path, "name"), namePath);
    bool known = false;
    // The table index becomes the enum value, so "Queens" gives the AreaName with value 2. The
    // comma puts both assignments under the if.
    for (int i = 0; i < kAreaCount; ++i)
        if (name == kAreaNames[i]) a.name = static_cast<AreaName>(i), known = true;
    if (!known) r.Fail(namePath, "unknown area \"" + name + "\"");
    a.outline = r.Points(r.Field(j, path, "outline"), Reader::Join(path, "outline"));
    // The flag tells a centre given as [0, 0] from one left out, which Center() then works out
    // from the outline.
    if (auto it = j.find("center"); it != j.end()) {
        a.center = r.Point(*it, Reader::Join(path, "center"));
        a.hasCenter = true;
    }
    a.firstRegion = r.Integer(r.Field(j, path, "firstRegion"), Reader::Join(path, "firstRegion"));
    auto regPath = Reader::Join(path, "regions");
    const auto& regs = r.Array(r.Field(j, path, "regions"), regPath);
    a.regions.reserve(regs.size());
    for (size_t i = 0; i < regs.size(); ++i)
        a.regions.push_back(LoadRegion(r, regs[i], Reader::Index(regPath, i)));
    return a;
}

// Unlike a station or region, the camera has no optional fields, so leaving one out stops the
// whole load.
CameraContent LoadCamera(const Reader& r, const json& j, const std::string& path) {
    r.Object(j, path);
    CameraContent c;
    c.tutorialPose = r.Point(r.Field(j, path, "tutorialPose"), Reader::Join(path, "tutorialPose"));
    c.zoomMin = r.Number(r.Field(j, path, "zoomMin"), Reader::Join(path, "zoomMin"));
    c.zoomMax = r.Number(r.Field(j, path, "zoomMax"), Reader::Join(path, "zoomMax"));
    c.addZoom = r.Number(r.Field(j, path, "addZoom"), Reader::Join(path, "addZoom"));
    auto bPath = Reader::Join(path, "bounds");
    const auto& b = r.Object(r.Field(j, path, "bounds"), bPath);
    c.boundsMin = r.Point(r.Field(b, bPath, "min"), Reader::Join(bPath, "min"));
    c.boundsMax = r.Point(r.Field(b, bPath, "max"), Reader::Join(bPath, "max"));
    return c;
}

}  // namespace

const char* StationKindName(StationKind k) { return k == StationKind::Point ? "Point" : "Station"; }
const char* StationVisualName(StationVisual v) { return v == StationVisual::Big ? "Big" : "Normal"; }
// A value outside the table gives an empty string instead of reading past its end.
const char* MapAreaName(AreaName a) {
    auto i = static_cast<int>(a);
    return i >= 0 && i < kAreaCount ? kAreaNames[i] : "";
}

// A given centre wins. Otherwise the result is the middle of the outline's bounding box, not the
// average of its points: (0, 0), (10, 0), (10, 4) gives (5, 2). With an empty outline the stored
// `center` is returned as it is.
engine::Vec2 AreaContent::Center() const {
    if (hasCenter || outline.empty()) return center;
    engine::Vec2 lo = outline[0], hi = outline[0];
    for (auto p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

MapContent MapContent::Load(const std::string& text, const std::string& fileName) {
    json doc;
    // Syntax errors are turned into MapContentError, so callers handle them in the same way as bad
    // fields.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw MapContentError(fileName + ": not valid JSON: " + e.what());
    }
    Reader r(fileName);
    r.Object(doc, "(document)");
    MapContent map;
    if (auto it = doc.find("version"); it != doc.end()) map.version = r.Integer(*it, "version");
    map.camera = LoadCamera(r, r.Field(doc, "", "camera"), "camera");
    const auto& areas = r.Array(r.Field(doc, "", "areas"), "areas");
    map.areas.reserve(areas.size());
    for (size_t i = 0; i < areas.size(); ++i)
        map.areas.push_back(LoadArea(r, areas[i], Reader::Index("areas", i)));
    // Comes last because the index records positions in the finished lists.
    map.Reindex();
    return map;
}

MapContent MapContent::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapContentError(path + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return Load(ss.str(), path);
}

MapContent MapContent::LoadResource(const std::string& resourcePath) {
    // Worked out first so that a failed read and later errors in the content both name the file.
    auto file = engine::Resources::PathOf(resourcePath);
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) throw MapContentError(file + ": cannot be read");
    return Load(*text, file);
}

// The index holds positions rather than pointers, so it also fits a copy of the whole content. For
// a repeated id try_emplace keeps the first entry; later ones stay in `areas` and are counted, but
// cannot be found by id.
void MapContent::Reindex() {
    _stationIndex.clear();
    _regionIndex.clear();
    for (int a = 0; a < static_cast<int>(areas.size()); ++a) {
        const auto& regs = areas[a].regions;
        for (int g = 0; g < static_cast<int>(regs.size()); ++g) {
            _regionIndex.try_emplace(regs[g].id, RegionRef{a, g});
            const auto& st = regs[g].stations;
            for (int s = 0; s < static_cast<int>(st.size()); ++s)
                _stationIndex.try_emplace(st[s].id, StationRef{a, g, s});
        }
    }
}

// Relies on the index matching `areas`: after a removal or reordering without Reindex, the stored
// positions could lead to another station or past the end.
const StationContent* MapContent::FindStation(int id) const {
    auto it = _stationIndex.find(id);
    if (it == _stationIndex.end()) return nullptr;
    return &areas[it->second.area].regions[it->second.region].stations[it->second.station];
}

const RegionContent* MapContent::FindRegion(int id) const {
    auto it = _regionIndex.find(id);
    return it == _regionIndex.end() ? nullptr : &areas[it->second.area].regions[it->second.region];
}

// The station's index entry already holds its area and region, so no search through the regions is
// needed.
const RegionContent* MapContent::RegionOfStation(int stationId) const {
    auto it = _stationIndex.find(stationId);
    return it == _stationIndex.end() ? nullptr
                                     : &areas[it->second.area].regions[it->second.region];
}

const AreaContent* MapContent::AreaOfRegion(int regionId) const {
    auto it = _regionIndex.find(regionId);
    return it == _regionIndex.end() ? nullptr : &areas[it->second.area];
}

const AreaContent* MapContent::FindArea(AreaName name) const {
    for (const auto& a : areas)
        if (a.name == name) return &a;
    return nullptr;
}

// Takes the last match and falls back to the front area, the same rule as Map::FirstArea, so
// content and scene agree on the starting area. Null is returned only when there are no areas.
const AreaContent* MapContent::FirstArea(AreaName firstArea) const {
    const AreaContent* found = nullptr;
    for (const auto& a : areas)
        if (a.name == firstArea) found = &a;
    if (!found && !areas.empty()) found = &areas.front();
    return found;
}

int MapContent::StationCount() const {
    int n = 0;
    for (const auto& a : areas)
        for (const auto& g : a.regions) n += static_cast<int>(g.stations.size());
    return n;
}

int MapContent::RegionCount() const {
    int n = 0;
    for (const auto& a : areas) n += static_cast<int>(a.regions.size());
    return n;
}

// Counts the edges that cross a ray going right from the point; an odd number means inside. In a
// square from (0, 0) to (4, 4), the point (1, 2) has only the edge at x 4 to its right, so one
// flip gives true; (5, 2) has none and gives false.
bool PointInPolygon(engine::Vec2 p, const std::vector<engine::Vec2>& poly) {
    bool inside = false;
    size_t n = poly.size();
    // j trails i by one, starting at the last point to close the polygon. For an empty polygon n -
    // 1 wraps around, but the loop does not run and j is not used.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        auto a = poly[i], b = poly[j];
        // Only edges with ends on different sides of p.y pass, so the division below never meets a
        // horizontal edge. The strict comparison puts a vertex level with the point on one fixed
        // side, so a boundary passing through it counts once, not twice.
        if ((a.y > p.y) != (b.y > p.y)) {
            float xc = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < xc) inside = !inside;
        }
    }
    return inside;
}

// Measures to the edges, so a point inside the polygon also has a positive distance. An empty
// polygon gives INFINITY.
float DistanceToOutline(engine::Vec2 p, const std::vector<engine::Vec2>& poly) {
    float best = INFINITY;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        auto a = poly[i], b = poly[(i + 1) % n];
        auto d = b - a;
        float l2 = d.SqrLength();
        // t is the nearest place along the edge, held to its ends: for the edge (0, 0) to (10, 0)
        // and the point (13, 4), 1.3 becomes 1 and the distance is 5. Two equal points in a row
        // make an edge of zero length; t = 0 then avoids dividing by zero.
        float t = l2 > 0 ? std::clamp(engine::Vec2::Dot(p - a, d) / l2, 0.f, 1.f) : 0.f;
        best = std::min(best, engine::Vec2::Distance(p, a + d * t));
    }
    return best;
}

// The result is signed: positive for points running counterclockwise with y up, negative for
// clockwise. The square (0, 0), (2, 0), (2, 2), (0, 2) sums to 8 and gives 4; in reverse order it
// gives -4. Callers that want the plain size must take the absolute value.
float PolygonArea(const std::vector<engine::Vec2>& poly) {
    // Summed in double because the products can be large and nearly cancel when the polygon lies
    // far from the origin.
    double s = 0;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        auto a = poly[i], b = poly[(i + 1) % n];
        s += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(s / 2);
}

}  // namespace game
