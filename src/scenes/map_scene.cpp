/*
 * Loads and checks the map content, then builds the map, its views and the main camera from it.
 * CheckMapContent keeps its outcome in function-local statics: the content, the path it came from,
 * and a status with the problems found. Later calls reuse that outcome, good or bad, until the
 * path changes or ForgetMapContent clears it. BuildMapScene runs the check itself and builds only
 * from content that passed. A small component on the map object connects play scripts to the
 * stations.
 */
#include "scenes/map_scene.h"

#include <exception>
#include <optional>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/log.h"
#include "engine/world/camera.h"
#include "game/core/game_settings.h"
#include "game/map/camera_corrector.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/map_view.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "scenes/script_hooks.h"

namespace scenes {
namespace {

const char* const kMapResource = "Map/map";

struct MapSceneStatus {
    bool failed = false;
    std::vector<std::string> problems;
};

MapSceneStatus& Status() {
    static MapSceneStatus status;
    return status;
}

// Collects instead of stopping, so one check can report several faults; a single call is enough to
// mark the whole content as failed.
void Fail(const std::string& problem) {
    Status().failed = true;
    Status().problems.push_back(problem);
    engine::Log::Error(problem);
}

// Lets play scripts find stations while the map exists.
class StationLocatorHost : public engine::ComponentT<StationLocatorHost> {
public:
    void Awake() override {
        // The container, station and camera are looked up at each call, not captured, so the
        // function holds no pointer that could outlive them. If one of them is missing, the answer
        // is nullopt.
        SetStationLocator([](int id) -> std::optional<engine::Vec2> {
            game::ConnectorsContainer* ids = game::ConnectorsContainer::Instance();
            game::Connector* station = ids ? ids->GetConnector(id) : nullptr;
            engine::Camera* cam = engine::Camera::main();
            if (!station || !cam) return std::nullopt;
            return cam->WorldToScreen(station->gameObject()->position());
        });
    }
    void OnDestroy() override { SetStationLocator({}); }
};

}  // namespace

bool MapContentFailed() { return Status().failed; }
const std::vector<std::string>& MapContentProblems() { return Status().problems; }

namespace {
// The checked content, loaded once a run: the start-up check and every build share it.
// It is kept with the file it came from, so content swapped under another root loads anew.
std::optional<game::MapContent>& CheckedContent() {
    static std::optional<game::MapContent> content;
    return content;
}
std::string& CheckedPath() {
    static std::string path;
    return path;
}
}  // namespace

const game::MapContent* CheckedMapContent() {
    // The pointer leads into the static optional, so it must not be kept past ForgetMapContent or
    // a check that finds a changed path.
    return CheckedContent() && !Status().failed ? &*CheckedContent() : nullptr;
}

const std::vector<std::string>& CheckMapContent() {
    const std::string path = engine::Resources::PathOf(kMapResource);
    // On the first call the stored path is still empty, so this normally clears statics that are
    // empty anyway. Later it drops content, and any failure, that belonged to another file.
    if (path != CheckedPath()) ForgetMapContent();
    // A failure is remembered like a success: a faulty file is neither read nor logged again on
    // the next call.
    if (CheckedContent() || Status().failed) return Status().problems;
    // Set before loading, so that a load that throws is also tied to this path and the next call
    // returns the stored problem.
    CheckedPath() = path;
    game::MapContent content;
    try {
        content = game::MapContent::LoadResource(kMapResource);
    } catch (const std::exception& e) {
        Fail(e.what());
        return Status().problems;
    }
    const game::GameSettings& settings = game::GameSettings::Instance();
    // The validation also depends on the game settings: the base road cost and the starting coins
    // are passed in as rules.
    game::MapRules rules;
    rules.baseRoadCost = settings.costs.baseRoadCost;
    rules.startCoins = settings.startCoins;
    for (const std::string& fault : game::ValidateMap(content, rules))
        Fail(std::string(kMapResource) + ": " + fault);
    // Stored only when no fault was found, which is what lets BuildMapScene read the content
    // without a further test once the status is good.
    if (!Status().failed) CheckedContent() = std::move(content);
    return Status().problems;
}

void ForgetMapContent() {
    CheckedContent().reset();
    CheckedPath().clear();
    Status() = {};
}

game::Map* BuildMapScene() {
    CheckMapContent();
    if (Status().failed) return nullptr;
    const game::MapContent& content = *CheckedContent();

    game::Map* map = game::BuildMapFromContent(content, nullptr);
    game::AttachMapViews(map, content);

    // The camera starts over the middle of the map, fully zoomed out, and glides in.
    const game::CameraContent& cc = content.camera;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The mean of the two corners: bounds from (-10, -6) to (14, 10) give (2, 2).
    engine::Vec2 middle = (cc.boundsMin + cc.boundsMax) * 0.5f;
    cameraObject->transform.localPosition = {middle, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = game::DefaultMapPalette().water;
    camera->orthographicSize = cc.zoomMax;
    engine::GameObject* correctorObject = engine::GameObject::Create("CameraCorrector");
    game::CameraCorrector* corrector = game::SetUpMapCamera(cameraObject, correctorObject, cc);
    // Finds the region when asked, so the corrector keeps no region pointer; an unknown id, or a
    // missing container, gives nullopt.
    corrector->regionLockPosition = [](int id) -> std::optional<engine::Vec3> {
        game::RegionsContainer* ids = game::RegionsContainer::Instance();
        game::Region* region = ids ? ids->GetRegion(id) : nullptr;
        if (!region) return std::nullopt;
        return region->LockPosition();
    };

    // Sits on the map's own object, so destroying the map also clears the station locator.
    map->gameObject()->AddComponent<StationLocatorHost>();
    return map;
}

}  // namespace scenes
