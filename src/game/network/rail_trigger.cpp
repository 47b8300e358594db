/*
 * Turns the trigger's contacts with stations into route previews, price requests and hints.
 * Entering a station of the drag's colour runs the path search from beginConnector; a found path
 * hides the candidate line and goes to the game controller for pricing, a failed one shows a hint.
 * Leaving such a station undoes both. The found state lives in PathFindManager::isPathFound, which
 * both handlers read, so beginConnector must be set before contacts can have an effect.
 */
#include "game/network/rail_trigger.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/core/game_controller.h"
#include "game/network/connector.h"
#include "game/network/path_find_manager.h"
#include "game/network/path_find_widget.h"
#include "game/network/potential_rail.h"
#include "game/network/rail_drawer.h"

namespace game {

namespace {
// Null until the manager exists, so the handlers can skip the path work instead of calling
// Instance() too early.
PathFindManager* Paths() { return PathFindManager::isInitialized() ? PathFindManager::Instance() : nullptr; }
PathFindWidget* Hint() { return PathFindWidget::isInitialized() ? PathFindWidget::Instance() : nullptr; }
}  // namespace

engine::Event<>& RailTrigger::onPreRail() {
    static engine::Event<> e;
    return e;
}

void RailTrigger::Awake() { gameObject()->transform.localScale = {triggerScale, triggerScale, 1}; }

void RailTrigger::Activate() { gameObject()->SetActive(true); }

void RailTrigger::Deactivate() { gameObject()->SetActive(false); }

// The drawer is looked up on first use and kept; a search that finds nothing is repeated on the
// next call.
RailDrawer* RailTrigger::Drawer() {
    if (!railBuilder)
        if (auto* e = engine::Engine::CurrentOrNull()) railBuilder = e->FindObjectOfType<RailDrawer>(true);
    return railBuilder;
}

// Both handlers filter through this, so a contact ignored on entry for its colour is ignored on
// exit too. Without a begin station nothing matches.
Connector* RailTrigger::SameColourStation(engine::Collider2D* other) const {
    if (!other || !other->gameObject() || !beginConnector) return nullptr;
    Connector* station = other->gameObject()->GetComponent<Connector>();
    if (!station || station == beginConnector || station->Color() != beginConnector->Color()) return nullptr;
    return station;
}

void RailTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    Connector* station = SameColourStation(other);
    PathFindManager* paths = Paths();
    // While a route is shown, further stations are passed over.
    if (!station || !paths || paths->isPathFound) return;

    // The search must run first: CreateNearestPath takes no stations and works from what
    // FindNearestPath left behind. A null result means no route.
    paths->FindNearestPath(beginConnector, station);
    const std::vector<Connector*>* path = paths->CreateNearestPath();
    if (path) {
        onPreRail().Raise();
        if (RailDrawer* d = Drawer(); d && d->potentialRail) d->potentialRail->SetPartsActiveState(false);
        if (GameController* gc = GameController::Instance()) gc->ShowBuyRoadWidget(path);
        return;
    }
    // Stations in different areas get no_way; within one area the hint is open_regions.
    if (PathFindWidget* hint = Hint()) {
        const PathFindWidgetType type =
            station->Area() != beginConnector->Area() ? PathFindWidgetType::no_way : PathFindWidgetType::open_regions;
        hint->ControlWidgetState(true, station->gameObject(), type);
    }
}

void RailTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!SameColourStation(other)) return;
    if (GameController* gc = GameController::Instance()) gc->ShowBuyRoadWidget(nullptr);
    if (PathFindWidget* hint = Hint()) hint->HideContainer();
    PathFindManager* paths = Paths();
    // The candidate line was hidden only if a route was found, so it is brought back only in that
    // case. After the reset, the next station entered can be searched again.
    if (paths && paths->isPathFound) {
        paths->ResetFoundPath();
        if (RailDrawer* d = Drawer(); d && d->potentialRail) d->potentialRail->SetPartsActiveState(true);
    }
}

void RailTrigger::RemapReferences(const engine::CloneMap& m) {
    railBuilder = m.Map(railBuilder);
    beginConnector = m.Map(beginConnector);
}

}  // namespace game
