#pragma once
// Laying rails with one finger: the rail builder hands every station's drag here.
//
// A drag from a station shows the candidate line (PotentialRail) and the trigger that
// follows the finger (RailTrigger); when the trigger meets a station of the same colour
// the route to it is previewed and priced. Releasing over an affordable price builds the
// route through RailBuilder::BuildRailsQueue; any other release builds nothing and
// leaves no preview behind. An advertisement starting or the window losing the focus
// drops what is drawn (the drag itself goes on).
//
// Lives on the rail builder's object, so the builder never outlives its drawing.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "game/network/rail_builder.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class Connector;
class DragControl;
class PotentialRail;
class RailTrigger;

class RailDrawer : public engine::ComponentT<RailDrawer>, public RailDrawing {
public:
    // Raised at every drag start (the game window closes the upgrade widget on it).
    static engine::Event<>& onRailBuildBegin();

    RailBuilder* railBuilder = nullptr;  // the builder on this object when not set
    RailTrigger* railTrigger = nullptr;  // found among the builder's children when not set
    std::vector<engine::CanvasGroup*> canvasGroups;  // the UI groups that block pointer hits
    PotentialRail* potentialRail = nullptr;

    void RailBegin(DragControl* dragObject) override;
    void RailDrag(engine::Vec3 point) override;
    void RailEnd(engine::Vec3 point) override;
    void ResetVisuals() override;
    void SetCanvaBlocksRaycasts(bool value);

    Connector* BeginConnector() const { return _beginConnector; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    RailBuilder* Builder();
    RailTrigger* Trigger();

    Connector* _beginConnector = nullptr;
};

// The pieces of the rail drawing in a scene (see BuildRailDrawing).
class PathFindManager;

struct RailDrawingObjects {
    RailDrawer* drawer = nullptr;
    RailTrigger* trigger = nullptr;
    PotentialRail* potentialRail = nullptr;
    PathFindManager* pathFindManager = nullptr;
};

// Adds the drawing to a built rail network: the drawer on the builder's object, under it
// the hidden finger trigger and the candidate line (parts hidden), and under `parent`
// (the active scene when null) the route search with its preview.
RailDrawingObjects BuildRailDrawing(RailBuilder* builder, engine::GameObject* parent);

}  // namespace game
