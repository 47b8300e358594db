/*
 * Builds the rail network, the train template and the rail drawing, and connects them to the
 * controller and the game window made earlier. The network comes first because the template and
 * the drawing are both built from its builder. The controller and window links are optional:
 * without them the rails are still built.
 */
#include "scenes/rail_scene.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_controller.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_drawer.h"
#include "game/network/rail_network_builder.h"
#include "game/trains/train_template.h"
#include "game/trains/trains_parent.h"
#include "game/ui/game_window.h"

namespace scenes {
namespace {

// A drag from a station closes the station upgrade widget.
class UpgradeWidgetCloser : public engine::ComponentT<UpgradeWidgetCloser> {
public:
    // The component itself is the subscription key. Removing it before adding keeps a repeated
    // Awake from subscribing twice, and OnDestroy uses the same key to unsubscribe.
    void Awake() override {
        game::RailDrawer::onRailBuildBegin().Remove(this);
        game::RailDrawer::onRailBuildBegin().Add(this, [] {
            engine::Engine* e = engine::Engine::CurrentOrNull();
            game::GameWindow* window = e ? e->FindObjectOfType<game::GameWindow>(true) : nullptr;
            if (window) window->CloseUpgradeStationWidget();
        });
    }
    void OnDestroy() override { game::RailDrawer::onRailBuildBegin().Remove(this); }
};

}  // namespace

game::RailBuilder* BuildRailScene() {
    game::RailNetwork network = game::BuildRailNetwork(nullptr);
    // Points spawn their trains from this template; the registry holds them.
    network.builder->trainTemplate = game::BuildTrainTemplate(network.builder->gameObject());
    // The trains parent is made only when there is a controller to hold it.
    if (game::GameController* gc = game::GameController::Instance())
        gc->TrainsParent = game::BuildTrainsParent(nullptr);
    game::RailDrawingObjects drawing = game::BuildRailDrawing(network.builder, nullptr);
    network.builder->gameObject()->AddComponent<UpgradeWidgetCloser>();

    // The game window lets the finger pass over it while a rail is dragged.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // An existing canvas group is reused, so the window does not get a second one; the drawer then
    // has the group in its list.
    if (game::GameWindow* window = e ? e->FindObjectOfType<game::GameWindow>(true) : nullptr) {
        engine::GameObject* o = window->gameObject();
        auto* group = o->GetComponent<engine::CanvasGroup>();
        if (!group) group = o->AddComponent<engine::CanvasGroup>();
        drawing.drawer->canvasGroups.push_back(group);
    }
    return network.builder;
}

}  // namespace scenes
