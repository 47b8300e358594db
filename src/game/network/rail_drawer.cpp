/*
 * Carries one drag from press to release: RailBegin shows the finger trigger and the candidate
 * line and opens the interface to the pointer, RailDrag moves them, and RailEnd builds or drops
 * the found route and puts everything back. The route comes from PathFindManager, its prices from
 * GameController and BuyRoadWidget. Builder, trigger and candidate line may each be absent and are
 * tested before use. BuildRailDrawing creates these pieces and wires them together.
 */
#include "game/network/rail_drawer.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_controller.h"
#include "game/network/buy_road_widget.h"
#include "game/network/connector.h"
#include "game/network/path_find_manager.h"
#include "game/network/path_find_widget.h"
#include "game/network/potential_rail.h"
#include "game/network/rail_trigger.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {
// Null until a manager has been initialized; callers test for it, so a drag also works without a
// route search.
PathFindManager* Paths() { return PathFindManager::isInitialized() ? PathFindManager::Instance() : nullptr; }

void HideHint() {
    if (PathFindWidget::isInitialized()) PathFindWidget::Instance()->HideContainer();
}

void CloseBuyRoad() {
    if (GameController* gc = GameController::Instance()) gc->ShowBuyRoadWidget(nullptr);
}
}  // namespace

engine::Event<>& RailDrawer::onRailBuildBegin() {
    static engine::Event<> e;
    return e;
}

void RailDrawer::Awake() {
    if (RailBuilder* b = Builder()) b->railDrawing = this;
    AdsManager::onAdStart().Remove(this);
    AdsManager::onAdStart().Add(this, [this] { ResetVisuals(); });
}

void RailDrawer::OnDestroy() {
    AdsManager::onAdStart().Remove(this);
    // The slot is emptied only if it still points here, so a drawer that has since taken over
    // keeps its place.
    if (railBuilder && railBuilder->railDrawing == this) railBuilder->railDrawing = nullptr;
}

RailBuilder* RailDrawer::Builder() {
    if (!railBuilder) railBuilder = GetComponent<RailBuilder>();
    return railBuilder;
}

RailTrigger* RailDrawer::Trigger() {
    // The trigger's object is inactive between drags, so the search has to include inactive
    // children.
    if (!railTrigger && gameObject()) railTrigger = gameObject()->GetComponentInChildren<RailTrigger>(true);
    return railTrigger;
}

void RailDrawer::SetCanvaBlocksRaycasts(bool value) {
    for (engine::CanvasGroup* g : canvasGroups)
        if (g) g->blocksRaycasts = value;
}

void RailDrawer::RailBegin(DragControl* dragObject) {
    // Anything draggable that is not a station leaves the drawing untouched.
    auto* station = dynamic_cast<Connector*>(dragObject);
    if (!station) return;
    // The finger may now pass over the user interface.
    SetCanvaBlocksRaycasts(false);
    _beginConnector = station;
    if (RailTrigger* trigger = Trigger()) {
        trigger->beginConnector = station;
        // It starts over the station, not where the last drag left it.
        trigger->gameObject()->SetPosition(station->gameObject()->position());
        trigger->Activate();
    }
    if (potentialRail) potentialRail->Activate(station);
    onRailBuildBegin().Raise();
}

void RailDrawer::RailDrag(engine::Vec3 point) {
    if (RailTrigger* trigger = Trigger()) trigger->gameObject()->SetPosition(point);
    if (potentialRail) potentialRail->Drag(point);
}

void RailDrawer::RailEnd(engine::Vec3) {
    HideHint();
    PathFindManager* paths = Paths();
    GameController* gc = GameController::Instance();
    if (paths && paths->isPathFound) {
        // Only a route priced for the tag shown now is built: with no prices listed the
        // tag was never put up for this route, and its last confirmation means nothing.
        const bool affordable = gc && !gc->roadPrices.empty() && BuyRoadWidget::confirm &&
                                gc->GetCoins() >= BuyRoadWidget::price;
        if (affordable) {
            // Copied before the found path is reset, since the build needs the stations after
            // that. BuildRailsQueue checks the purse once more, against the sum of the prices.
            const std::vector<Connector*> route = paths->nearestPathConnectors;
            paths->ResetFoundPath();
            if (RailBuilder* b = Builder()) b->BuildRailsQueue(route);
        } else {
            paths->ResetFoundPath();
        }
    }
    // From here on the clean-up runs for each release, with or without a route, and undoes what
    // RailBegin set up.
    CloseBuyRoad();
    _beginConnector = nullptr;
    if (RailTrigger* trigger = Trigger()) trigger->Deactivate();
    if (potentialRail) potentialRail->Deactivate();
    SetCanvaBlocksRaycasts(true);
}

// Leaves the trigger active and the interface open to the pointer, because the drag may still be
// going on; RailEnd restores both.
void RailDrawer::ResetVisuals() {
    CloseBuyRoad();
    _beginConnector = nullptr;
    if (potentialRail) potentialRail->Deactivate();
}

// Losing the focus also forgets the found route, so a release that follows does not build it
// unless it has been found again. The canvas groups stop taking hits until the focus returns.
void RailDrawer::OnApplicationFocus(bool focused) {
    if (focused) {
        SetCanvaBlocksRaycasts(true);
        return;
    }
    SetCanvaBlocksRaycasts(false);
    ResetVisuals();
    if (PathFindManager* paths = Paths()) paths->ResetFoundPath();
}

void RailDrawer::RemapReferences(const engine::CloneMap& m) {
    railBuilder = m.Map(railBuilder);
    railTrigger = m.Map(railTrigger);
    potentialRail = m.Map(potentialRail);
    for (auto*& g : canvasGroups) g = m.Map(g);
    _beginConnector = m.Map(_beginConnector);
}

namespace {
// Big enough to catch a station's touch circle under the finger, small enough that
// neighbouring stations are met one at a time.
constexpr float kTriggerRadius = 0.2f;
}  // namespace

// The builder must exist and sit on an object, which becomes the host of the trigger, the
// candidate line and the drawer.
RailDrawingObjects BuildRailDrawing(RailBuilder* builder, engine::GameObject* parent) {
    RailDrawingObjects objects;
    engine::GameObject* host = builder->gameObject();

    engine::GameObject* triggerObject = engine::GameObject::Create("RailTrigger", host);
    auto* collider = triggerObject->AddComponent<engine::CircleCollider2D>();
    collider->radius = kTriggerRadius;
    collider->isTrigger = true;
    objects.trigger = triggerObject->AddComponent<RailTrigger>();
    // Stays inactive until RailBegin has placed it over a station.
    triggerObject->SetActive(false);

    engine::GameObject* lineObject = engine::GameObject::Create("PotentialRail", host);
    objects.potentialRail = lineObject->AddComponent<PotentialRail>();
    objects.potentialRail->scales.point = 1;
    objects.potentialRail->lineThicknes = 0.2f;
    objects.potentialRail->CreateParts();

    objects.drawer = host->AddComponent<RailDrawer>();
    objects.drawer->railBuilder = builder;
    objects.drawer->railTrigger = objects.trigger;
    objects.drawer->potentialRail = objects.potentialRail;
    // Awake makes the same assignment; doing it here too means the link does not depend on when
    // Awake runs.
    builder->railDrawing = objects.drawer;
    // Despite the field's name, the trigger is given the drawer here, while the route search below
    // gets the builder itself.
    objects.trigger->railBuilder = objects.drawer;

    engine::GameObject* pathsObject = engine::GameObject::Create("PathFindManager", parent);
    objects.pathFindManager = pathsObject->AddComponent<PathFindManager>();
    objects.pathFindManager->railBuilder = builder;
    return objects;
}

}  // namespace game
