/*
 * Draws the map's areas, regions and locks, and keeps their colours in step with the map objects'
 * state. AttachMapViews walks a built map once, adding a view to each area, region and station
 * object and calling its Build. Build finds the state object beside the view, creates child
 * renderers, then calls Sync. Sync copies state into the renderers and records what it showed, so
 * LateUpdate can compare and do nothing in a frame without changes. The geometry helpers at the
 * top work out which parts of an area's outline face water and get a shore band.
 */
#include "game/map/map_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "game/map/area.h"
#include "game/map/buy_region_button.h"
#include "game/map/map.h"
#include "game/map/map_content.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/station_view.h"
#include "game/network/visual_station.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::SpriteShape;

// Build moves the shore line out by half this width, 0.25, so the band reaches from the outline
// itself to 0.5 beyond it.
constexpr float kShoreWidth = 0.5f;
constexpr float kCoastWidth = 0.1f;
constexpr float kBorderWidth = 0.07f;
// An edge this close to another area's outline is a border between areas, not a coast.
constexpr float kInlandDistance = 0.3f;

// The line is made closed; AreaView::Build uses the returned renderer to reopen it for a shore
// that covers only part of the outline.
SpriteRenderer* Outline(const std::string& name, GameObject* parent, const std::vector<engine::Vec2>& points,
                        float width, Color color, int layer, int order) {
    auto* s = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Polyline;
    s->points = points;
    s->closed = true;
    s->lineWidth = width;
    s->color = color;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    return s;
}

// Each piece shares kLockOrder, 6, which puts it above the region borders (4) and the coast (5) in
// the same layer.
SpriteRenderer* Piece(const std::string& name, GameObject* parent, SpriteShape shape, engine::Vec2 size,
                      engine::Vec2 offset, Color color) {
    auto* s = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    s->shape = shape;
    s->size = size;
    s->offset = offset;
    s->color = color;
    s->sortingLayer = kRegionLayer;
    s->sortingOrder = kLockOrder;
    return s;
}

// The outline moved `distance` outward along its corners' mitres (held to twice the
// distance at sharp corners).
std::vector<engine::Vec2> OffsetOutward(const std::vector<engine::Vec2>& outline, float distance) {
    const size_t n = outline.size();
    if (n < 3) return outline;
    const float turn = PolygonArea(outline) >= 0 ? 1.f : -1.f;  // counter-clockwise: outside is right
    auto outward = [&](engine::Vec2 a, engine::Vec2 b) {
        engine::Vec2 d = (b - a).Normalized();
        // This is the right-hand normal of the edge: a direction of (1, 0) gives (0, -1), which
        // lies outside a counter-clockwise outline. For a clockwise one, turn flips it.
        return engine::Vec2{d.y, -d.x} * turn;
    };
    std::vector<engine::Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        engine::Vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
        engine::Vec2 n1 = outward(prev, p), n2 = outward(p, next);
        engine::Vec2 m = (n1 + n2).Normalized();
        float c = engine::Vec2::Dot(m, n1);
        // Dividing by the cosine between mitre and edge normal keeps both edges at the full
        // distance. At a square corner c is about 0.707, so a distance of 0.25 moves the corner
        // about 0.354, which is 0.25 along each axis. The floor of 0.5 stops a sharp corner from
        // shooting far out.
        out[i] = p + m * (distance / std::max(c, 0.5f));
    }
    return out;
}

// Whether the outline's edge from point i to the next borders another area, not water.
bool Inland(const std::vector<engine::Vec2>& outline, size_t i,
            const std::vector<std::vector<engine::Vec2>>& others) {
    // The edge's midpoint decides for the whole edge, because end points can touch a neighbour
    // even where the edge itself runs along water.
    const engine::Vec2 m = (outline[i] + outline[(i + 1) % outline.size()]) * 0.5f;
    for (const auto& o : others)
        if (o.size() >= 3 && (PointInPolygon(m, o) || DistanceToOutline(m, o) < kInlandDistance)) return true;
    return false;
}

// Each run is a list of points for one band. No runs at all means that there is no shore to draw.
struct ShoreRuns {
    std::vector<std::vector<engine::Vec2>> runs;
    bool closed = false;  // the whole outline is coast: one closed band
};

// The stretches of `shore` (the outline's points moved out) along the outline's water edges.
ShoreRuns WaterRuns(const std::vector<engine::Vec2>& outline, const std::vector<engine::Vec2>& shore,
                    const std::vector<std::vector<engine::Vec2>>& others) {
    const size_t n = outline.size();
    // Fewer than three points enclose nothing, so such an outline gets no shore. OffsetOutward
    // hands it back unmoved for the same reason.
    if (n < 3) return {};
    std::vector<bool> water(n);
    for (size_t i = 0; i < n; ++i) water[i] = !Inland(outline, i, others);
    if (std::all_of(water.begin(), water.end(), [](bool w) { return w; })) return {{shore}, true};
    // Start right after an inland edge, so no run is cut in two at the outline's first point.
    size_t start = n;
    // A start is a water edge whose predecessor is inland. The all-water case has already
    // returned, so finding none means that every edge is inland.
    for (size_t i = 0; i < n && start == n; ++i)
        if (water[i] && !water[(i + n - 1) % n]) start = i;
    if (start == n) return {};  // no water edge at all
    ShoreRuns out;
    std::vector<engine::Vec2> run;
    // Walks all edges once from start, wrapping around. With four edges of which 1 and 2 are
    // water, start is 1 and the single run holds shore points 1, 2 and 3: always one point more
    // than edges.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (water[i]) {
            if (run.empty()) run.push_back(shore[i]);
            run.push_back(shore[(i + 1) % n]);
        } else if (!run.empty()) {
            out.runs.push_back(std::move(run));
            // A moved-from vector has no guaranteed content, and the next water edge relies on run
            // being empty to add its first point.
            run.clear();
        }
    }
    if (!run.empty()) out.runs.push_back(std::move(run));
    return out;
}

// Compares summed areas, not shapes, so it relies on regions that lie inside the outline without
// overlapping. Absolute values make the winding direction irrelevant. The 0.1% allowance absorbs
// rounding: an outline of area 200 counts as covered from 199.8. An outline without area is never
// covered, which keeps the land drawn.
bool RegionsCoverOutline(const AreaContent& area) {
    float regions = 0;
    for (const RegionContent& r : area.regions) regions += std::abs(PolygonArea(r.polygon));
    const float outline = std::abs(PolygonArea(area.outline));
    return outline > 0 && regions >= outline * 0.999f;
}

Color Clamp01(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

}  // namespace

Color MapPalette::Land(AreaName area) const {
    int i = static_cast<int>(area);
    // A value outside the table falls back to the first area's colour instead of reading past the
    // array.
    return i >= 0 && i < kAreaCount ? land[i] : land[0];
}

const MapPalette& DefaultMapPalette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const MapPalette palette;
    return palette;
}

Color ApplyMaterialRef(const MaterialRef& material, Color base, float strength) {
    // Fading the tint toward white weakens it, since multiplying by white changes nothing. A tint
    // channel of 0.5 at strength 0.6 becomes 0.7, so a base channel of 0.9 ends at 0.63. Greying
    // then works on this tinted colour.
    Color tint = Color::Lerp(Color::Hex(0xFFFFFF), material.tint, strength);
    Color c{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
    if (material.grey) c = Color::Lerp(c, engine::ApplyMaterial(engine::Material::Grey, c), strength);
    return Clamp01(c);
}

// ---- AreaView -------------------------------------------------------------------------

void AreaView::Build(const std::vector<engine::Vec2>& outline, const MapPalette& palette,
                     const std::vector<std::vector<engine::Vec2>>& otherOutlines) {
    // The Area must sit on the same object as this view. Without one the land takes the Manhattan
    // colour and Sync shows it as closed.
    area = GetComponent<Area>();
    openColor = palette.Land(area ? area->name : AreaName::Manhattan);
    closedColor = openColor * palette.closedLand;
    GameObject* host = gameObject();
    // The shore lies just outside the coast, over nothing but water, so it can be drawn
    // with the coast instead of under the whole land.
    // The shore runs only along the water: where the outline meets another area's there is
    // no coast to mark, and a band there would lie on the neighbour's land.
    const ShoreRuns shore = WaterRuns(outline, OffsetOutward(outline, kShoreWidth / 2), otherOutlines);
    // Outline closes every line it makes, so the flag is set again here. A partial run left closed
    // would have its two ends joined by a band straight across the land.
    for (const std::vector<engine::Vec2>& run : shore.runs)
        Outline("Shore", host, run, kShoreWidth, palette.shore, kRegionLayer, kShoreOrder)->closed = shore.closed;
    land = GameObject::Create("Land", host)->AddComponent<engine::MeshRenderer>();
    land->SetPolygon(outline);
    land->sortingLayer = kLandLayer;
    Outline("Coast", host, outline, kCoastWidth, palette.coast, kRegionLayer, kCoastOrder);
    _synced = false;
    Sync();
}

void AreaView::Sync() {
    // Before Build there is no land to colour. Leaving _synced false makes LateUpdate try again
    // each frame until there is.
    if (!land) return;
    _shownOpen = area && area->state == AreaState::Open;
    land->color = _shownOpen ? openColor : closedColor;
    _synced = true;
}

void AreaView::LateUpdate() {
    if (!_synced || (area && (area->state == AreaState::Open) != _shownOpen)) Sync();
}

// Pointers to other objects have to be listed here, or a cloned view would keep following the
// objects of its source.
void AreaView::RemapReferences(const engine::CloneMap& m) {
    area = m.Map(area);
    land = m.Map(land);
}

// ---- RegionView -----------------------------------------------------------------------

void RegionView::Build(const MapPalette& palette, AreaName areaName) {
    region = GetComponent<Region>();
    landColor = palette.Land(areaName);
    openColor = Color::Lerp(landColor, Color::Hex(0xFFFFFF), palette.openLift);
    materialStrength = palette.materialStrength;
    GameObject* host = gameObject();
    surface = GameObject::Create("Surface", host)->AddComponent<engine::MeshRenderer>();
    surface->sortingLayer = kRegionLayer;
    // Without a Region the surface gets no polygon, and both Sync and LateUpdate return early.
    if (region) {
        surface->SetPolygon(region->meshRenderer.polygon);
        border = Outline("Border", host, region->meshRenderer.polygon, kBorderWidth, palette.border, kRegionLayer,
                         kRegionBorderOrder);
        if (region->lock) lockIcon = BuildLockIcon(region->lock, palette);
    }
    _synced = false;
    Sync();
}

Color RegionView::SurfaceColor(RegionState state) const {
    // Every state starts from the bright open surface; the state's material mutes it.
    const GameSettings& s = GameSettings::Instance();
    const MaterialRef* m = &s.regionOpenMaterial;
    // For the state the region is in now, its own material wins over the settings. Any other state
    // is answered from the settings' defaults, with the open material as the fallback.
    if (region && region->State() == state) m = &region->meshRenderer.material;
    else if (state == RegionState::RegionLocked) m = &s.regionLockMaterial;
    else if (state == RegionState::AreaLocked) m = &s.countryLockMaterial;
    return ApplyMaterialRef(*m, openColor, materialStrength);
}

void RegionView::Sync() {
    if (!surface || !region) return;
    _shown = region->State();
    _shownOrder = region->meshRenderer.sortingOrder;
    surface->color = SurfaceColor(_shown);
    surface->sortingOrder = _shownOrder;
    _synced = true;
}

void RegionView::LateUpdate() {
    if (!region) return;
    // Only state and drawing order are compared. The material is not, but Sync reads it afresh
    // whenever it runs.
    if (!_synced || region->State() != _shown || region->meshRenderer.sortingOrder != _shownOrder) Sync();
    if (lockIcon) {
        // Asked anew every frame, because a button can come or go without any change in the
        // region's state. SetActive is called only when the answer differs from what is shown.
        const bool show = !BuyRegionButton::IsDrawnOnLockOf(region);
        if (lockIcon->activeSelf() != show) lockIcon->SetActive(show);
    }
}

void RegionView::RemapReferences(const engine::CloneMap& m) {
    region = m.Map(region);
    surface = m.Map(surface);
    border = m.Map(border);
    lockIcon = m.Map(lockIcon);
}

// ---- the lock -------------------------------------------------------------------------

GameObject* BuildLockIcon(GameObject* parent, const MapPalette& palette) {
    GameObject* icon = GameObject::Create("LockIcon", parent);
    // All four pieces have the same layer and order, so the sequence of creation, disc first and
    // keyhole last, is the only back-to-front cue given here.
    Piece("Disc", icon, SpriteShape::Disc, {0.9f, 0.9f}, {}, palette.lockDisc);
    auto* shackle = Piece("Shackle", icon, SpriteShape::Ring, {0.36f, 0.4f}, {0, 0.1f}, palette.lockBody);
    shackle->ringWidth = 0.075f;
    Piece("Body", icon, SpriteShape::Rect, {0.46f, 0.34f}, {0, -0.09f}, palette.lockBody);
    Piece("Keyhole", icon, SpriteShape::Disc, {0.09f, 0.09f}, {0, -0.07f}, palette.lockHole);
    return icon;
}

// ---- MapView --------------------------------------------------------------------------

void MapView::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the last answer stands.
    if (!cam) return;
    _marksShown = cam->PixelsPerUnit() >= marksFromPixelsPerUnit;
}

MapView* AttachMapViews(Map* map, const MapContent& content, const MapPalette& palette) {
    if (!map) return nullptr;
    auto* view = map->gameObject()->AddComponent<MapView>();
    StationLook look;
    look.backgroundSize = GameSettings::Instance().PointsBuildingParametres.pointBackgroundScale;
    for (Area* area : map->areas) {
        if (!area) continue;
        const AreaContent* ac = content.FindArea(area->name);
        std::vector<std::vector<engine::Vec2>> others;
        // The area's own outline must be left out: its edges lie at distance zero from themselves,
        // so Inland would call them all borders and the shore would vanish. An area without
        // content has no outline, so excluding nothing does no harm.
        for (const AreaContent& other : content.areas)
            if (&other != ac) others.push_back(other.outline);
        auto* av = area->gameObject()->AddComponent<AreaView>();
        av->Build(ac ? ac->outline : std::vector<engine::Vec2>{}, palette, others);
        // Where the regions tile the whole outline the land never shows; filling it
        // anyway would cost a full layer of pixels every frame.
        if (ac && RegionsCoverOutline(*ac)) av->land->SetEnabled(false);
        for (Region* region : area->gameObject()->GetComponentsInChildren<Region>(true)) {
            // The view goes on the region's own object because Build looks for the Region there.
            region->gameObject()->AddComponent<RegionView>()->Build(palette, area->name);
            if (!region->pointsParent) continue;
            for (Connector* c : region->pointsParent->GetComponentsInChildren<Connector>(true)) {
                VisualStation* visual = c->visualStation;
                if (!visual) continue;
                // The laid-out look: a hub keeps it when it is restored from the save.
                visual->backgroundColor = ColorSetter::GetColor(c->color);
                auto* sv = visual->gameObject()->AddComponent<StationView>();
                // Set before Build so that the station view already knows where to ask whether
                // marks are shown.
                sv->mapView = view;
                sv->Build(c, visual, look);
            }
        }
    }
    return view;
}

}  // namespace game
