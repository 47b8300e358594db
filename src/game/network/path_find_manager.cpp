/*
 * Finds a route between two stations with a best-first (A*) search over same-colour neighbour
 * links, then draws it as circles and lines parented to the manager. The search leaves its result
 * in nearestPathConnectors, target first; CreateNearestPath reverses that list in place and builds
 * the preview from it, collecting the rails already laid along the way. ResetFoundPath clears the
 * lists and destroys the preview objects, and also runs when an ad starts. HintFor is a separate
 * read-only search that ignores whether stations are shown and touches neither the route nor the
 * stations' scratch fields.
 */
#include "game/network/path_find_manager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/lines_average_points.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_line.h"
#include "game/network/sorting_order_calculator.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

// Tests the whole parent chain, so a station under a hidden parent counts as hidden even if its
// own object is active.
bool IsShown(const Connector* c) { return c && c->gameObject() && c->gameObject()->activeInHierarchy(); }

// The station must be non-null and have a game object; callers check this first.
engine::Vec3 PositionOf(const Connector* c) { return c->gameObject()->position(); }

bool Contains(const std::vector<Connector*>& list, const Connector* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

// The returned names double as localization ids in PathFindWidget, so renaming one breaks the
// lookup of its text.
std::string PathFindWidgetTypeName(PathFindWidgetType type) {
    switch (type) {
        case PathFindWidgetType::open_regions: return "open_regions";
        case PathFindWidgetType::no_way: return "no_way";
    }
    return std::to_string(static_cast<int>(type));
}

// Copies the settings and templates but no search state: the copy starts with no route, rails or
// preview lines. The default circle is shared through its shared_ptr, while _defaultLine still
// points at the source's child until RemapReferences runs.
PathFindManager::PathFindManager(const PathFindManager& o)
    : ComponentT(o),
      railBuilder(o.railBuilder),
      bgCircle(o.bgCircle),
      nearestPathColor(o.nearestPathColor),
      _defaultCircle(o._defaultCircle),
      _defaultLine(o._defaultLine) {}

void PathFindManager::Awake() { SceneSingleton::Awake(); }

void PathFindManager::Start() {
    FindNetwork();
    // A video covers the map: the route shown under the finger goes.
    AdsManager::onAdStart().Remove(this);
    // The handler captures this, so OnDestroy has to remove it. Removing before adding keeps a
    // single handler if Start runs again.
    AdsManager::onAdStart().Add(this, [this] { ResetFoundPath(); });
}

void PathFindManager::OnDestroy() {
    AdsManager::onAdStart().Remove(this);
    SceneSingleton::OnDestroy();
}

void PathFindManager::RemapReferences(const engine::CloneMap& m) {
    bgCircle = m.Map(bgCircle);
    railBuilder = m.Map(railBuilder);
    _defaultLine = m.Map(_defaultLine);
}

void PathFindManager::FindNetwork() {
    if (railBuilder) return;
    if (auto* e = engine::Engine::CurrentOrNull()) railBuilder = e->FindObjectOfType<RailBuilder>(true);
}

// A linear scan in the order of railBuilder->connectors. The strict comparison lets the earlier
// station win a tie. A shown target that is in the list is at distance 0 from itself, so a
// different station normally comes back only when the target is hidden or not listed.
Connector* PathFindManager::FindClosestConnector(const Connector* targetConnector) const {
    if (!railBuilder || !targetConnector || !targetConnector->gameObject()) return nullptr;
    const engine::Vec3 target = PositionOf(targetConnector);
    Connector* best = nullptr;
    float bestDistance = 0;
    for (Connector* c : railBuilder->connectors) {
        if (!IsShown(c)) continue;
        const float d = engine::Vec3::Distance(PositionOf(c), target);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void PathFindManager::FindNearestPath(Connector* startConnector, Connector* targetConnector) {
    FindNetwork();
    targetA = startConnector;
    targetB = targetConnector;
    _currentPath = {};

    Connector* a = FindClosestConnector(startConnector);
    Connector* b = FindClosestConnector(targetConnector);
    // Both ends can snap to the same shown station; that counts as no route, so a found route has
    // at least two stations.
    if (!a || !b || a == b) return;

    const engine::Vec3 goal = PositionOf(b);
    // Smallest key first; equal keys are all kept and leave in the order they came.
    std::multimap<float, Connector*> open;
    std::unordered_set<const Connector*> inOpen;
    std::unordered_set<const Connector*> closed;
    // The null Previous marks the start and ends the walk back from the target. It must be cleared
    // here because an earlier search may have left a link in it.
    a->Previous = nullptr;
    a->Distance = 0;
    open.emplace(0.f, a);
    inOpen.insert(a);

    bool reached = false;
    while (!open.empty()) {
        Connector* cur = open.begin()->second;
        open.erase(open.begin());
        inOpen.erase(cur);
        const float g = cur->Distance;
        // Closing the station before its links are read also rejects a link back to itself, and
        // keeps the start's null Previous from being overwritten.
        closed.insert(cur);
        if (cur == b) {
            reached = true;
            break;
        }
        const engine::Vec3 here = PositionOf(cur);
        // A station already waiting keeps the first way found to it.
        for (const NearConnector& near : cur->nearConnectors) {
            Connector* n = near.Connector();
            // Colour is compared with the current station, and since every step keeps it, the
            // whole route has the start's colour.
            if (!n || n->Color() != cur->Color() || closed.count(n) || inOpen.count(n) || !IsShown(n)) continue;
            const engine::Vec3 there = PositionOf(n);
            n->Previous = cur;
            n->Distance = g + engine::Vec3::Distance(there, here);
            // The key is the length travelled so far plus the straight distance left. A station 3
            // units along the route and 4 from the goal gets key 7 and leaves before one with key
            // 8.
            open.emplace(engine::Vec3::Distance(there, goal) + n->Distance, n);
            inOpen.insert(n);
        }
    }
    if (!reached) return;

    // The walk stops at the start without adding it, so the start is added after the loop. For a
    // route a, x, b the list becomes b, x, a, and the stack has a on top.
    for (Connector* c = b; c->Previous; c = c->Previous) {
        nearestPathConnectors.push_back(c);
        _currentPath.push(PositionOf(c));
    }
    _currentPath.push(PositionOf(a));
    nearestPathConnectors.push_back(a);
}

// Call it once per search: the reversal happens in place, so a second call would turn the route
// round again and add a second set of preview objects.
const std::vector<Connector*>* PathFindManager::CreateNearestPath() {
    if (nearestPathConnectors.empty()) {
        ResetFoundPath();
        return nullptr;
    }
    isPathFound = true;
    std::reverse(nearestPathConnectors.begin(), nearestPathConnectors.end());

    const engine::Color k = targetB ? ColorSetter::GetColor(targetB->Color())
                                    : ColorSetter::GetColor(nearestPathConnectors.back()->Color());
    const float m = GameSettings::Instance().colorMultiplyier;
    const engine::Color lineColor{k.r * m, k.g * m, k.b * m, 1};
    // Declared outside the loop because the last link's colour is reused for the final circle.
    // Each earlier circle takes the colour of the link leaving its station.
    engine::Color current = nearestPathColor;

    for (size_t i = 0; i + 1 < nearestPathConnectors.size(); ++i) {
        Connector* p = nearestPathConnectors[i];
        Connector* q = nearestPathConnectors[i + 1];
        // Only p's own connections list decides the colour; the rails scanned below affect the
        // sorting order and the rails list.
        current = Contains(p->connections, q) ? nearestPathColor : lineColor;
        HighlightNearestPoint(p, current);
        RailLine* line = CreateNearestRailLine(p, q, current);
        if (!railBuilder) continue;
        // Parallel rails between the same two stations are all collected, and the line ends up
        // with the order set for the last of them.
        for (Rail* rail : railBuilder->rails) {
            if (!rail || !rail->gameObject()->activeInHierarchy()) continue;
            const bool joins = (rail->startConnector == p && rail->endConnector == q) ||
                               (rail->startConnector == q && rail->endConnector == p);
            if (!joins) continue;
            rails.push_back(rail);
            // just above the rail itself
            if (line) line->SetSortingOrder(CalculateSortingOrderForPotentialRail(rail));
        }
    }
    // The circle goes under the requested target, which may not be the route's last station when
    // the target was hidden and a nearby one replaced it.
    HighlightNearestPoint(targetB ? targetB : nearestPathConnectors.back(), current);
    return &nearestPathConnectors;
}

void PathFindManager::ResetFoundPath() {
    if (nearestPathConnectors.empty()) return;
    _currentPath = {};
    nearestPathConnectors.clear();
    rails.clear();
    previewLines.clear();
    engine::GameObject* self = gameObject();
    // Everything parented to the manager goes except the fallback line template, so objects that
    // must survive a reset should not be placed here.
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        engine::GameObject* child = self->GetChild(i);
        if (!_defaultLine || child != _defaultLine->gameObject()) engine::GameObject::Destroy(child);
    }
    isPathFound = false;
}

engine::GameObject* PathFindManager::CircleTemplate() {
    if (bgCircle) return bgCircle;
    if (!_defaultCircle) {
        std::shared_ptr<engine::GameObject> t = engine::GameObject::CreateTemplate("PathCircle");
        auto* s = t->AddComponent<engine::SpriteRenderer>();
        // A halo around the station disc (0.5 across; a Point's copy is scaled down).
        s->shape = engine::SpriteShape::Disc;
        s->size = {1.3f, 1.3f};
        // Kept inactive, so copies have to be switched on once they are placed and coloured.
        t->SetActive(false);
        _defaultCircle = std::move(t);
    }
    return _defaultCircle.get();
}

// The scene's template is looked up on every call and wins over the fallback, even if the fallback
// was made earlier.
RailLine* PathFindManager::LineTemplate() {
    if (RailLineReference::instance && RailLineReference::instance->railLine) return RailLineReference::instance->railLine;
    // Kept under the manager, hidden; a reset leaves it in place.
    if (!_defaultLine) _defaultLine = RailLine::CreateTemplate(gameObject(), "PreviewLineTemplate");
    return _defaultLine;
}

engine::GameObject* PathFindManager::HighlightNearestPoint(Connector* connector, engine::Color color) {
    if (!connector || !connector->gameObject()) return nullptr;
    engine::GameObject* circle = engine::GameObject::Instantiate(*CircleTemplate(), gameObject());
    circle->SetPosition(PositionOf(connector));
    circle->transform.localRotation = 0;
    if (auto* s = circle->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        // Alpha is forced to 1, so the 0.85 of the default nearestPathColor does not reach the
        // circles.
        s->color = {color.r, color.g, color.b, 1};
        s->sortingOrder = CalculateSortingOrderForBackground(connector);
    }
    if (dynamic_cast<Point*>(connector)) {
        const float scale = GameSettings::Instance().PointsBuildingParametres.pointBackgroundScale;
        circle->transform.localScale = {scale, scale, 1};
    }
    circle->SetActive(true);
    return circle;
}

RailLine* PathFindManager::CreateNearestRailLine(Connector* startConnector, Connector* targetConnector,
                                                engine::Color color) {
    engine::GameObject* object = engine::GameObject::Instantiate(*LineTemplate()->gameObject(), gameObject());
    auto* line = object->GetComponent<RailLine>();
    previewLines.push_back(line);
    const engine::Vec3 from = PositionOf(startConnector);
    const engine::Vec3 to = PositionOf(targetConnector);
    // A link that has its rail already is previewed exactly along it.
    Rail* rail = nullptr;
    // TryGetConnectingRail fills rail, so it has to run before rail is tested and its bend is
    // read.
    const LinesPoints points = startConnector->TryGetConnectingRail(targetConnector, rail) && rail
                                   ? LinesPoints(from, rail->CenterPosition(), to)
                                   : LinesAveragePoints::Calculate(from, to);
    line->Create(points, color);
    line->Activate();
    return line;
}

int PathFindManager::CalculateSortingOrderForPotentialRail(const Rail* rail) {
    return SortingOrderCalculator::GetOrder(SortingObject::PotentialRail, rail->ColorIndex());
}

// Uses the same band as the preview lines, chosen by the station's colour index instead of a
// rail's.
int PathFindManager::CalculateSortingOrderForBackground(const Connector* connector) {
    return SortingOrderCalculator::GetOrder(SortingObject::PotentialRail, connector->ColorIndex());
}

// Equal stations give open_regions at once. A target of another colour gives no_way, since each
// step keeps the start's colour.
PathFindWidgetType PathFindManager::HintFor(Connector* startConnector, Connector* targetConnector) const {
    if (!startConnector || !targetConnector) return PathFindWidgetType::no_way;
    // Breadth first over same-colour links, hidden stations included.
    std::unordered_set<const Connector*> seen{startConnector};
    std::deque<const Connector*> queue{startConnector};
    while (!queue.empty()) {
        const Connector* cur = queue.front();
        queue.pop_front();
        if (cur == targetConnector) return PathFindWidgetType::open_regions;
        for (const NearConnector& near : cur->nearConnectors) {
            const Connector* n = near.Connector();
            // Stations are marked when queued, not when taken out, so loops in the network cannot
            // queue one twice.
            if (!n || n->Color() != cur->Color() || !seen.insert(n).second) continue;
            queue.push_back(n);
        }
    }
    return PathFindWidgetType::no_way;
}

}  // namespace game
