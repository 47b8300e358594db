#pragma once
// Growing a running game to the full map through the game's own operations: every area
// bought with keys, every region opened, every station joined to each of its
// same-colour neighbours (as the developer panel does), every station raised to stage
// 3, and the trains left to spread over the network. Also the real game scene booted on
// the headless platform, for benchmarks that want the map as the player sees it.
#include <algorithm>
#include <functional>

#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/network/rail_builder.h"
#include "game/persistence/user_db_manager.h"
#include "../../tests/support/headless_game.h"

namespace benchsupport {

struct FullMapCounts {
    int rails = 0;     // rails built here
    int stations = 0;  // stations of the network
};

// Buys every area with keys and opens every region; `step(n)` runs n frames of the
// world the map lives in.
inline void OpenEveryRegion(game::Map* map, const std::function<void(int)>& step) {
    game::UserDBManager::user->AddKey(1000);
    for (game::Area* area : map->areas) {
        bool isFree = false;
        if (area->state != game::AreaState::Open) area->TryOpen(isFree);
    }
    step(1);
    for (game::Region* region : map->Regions())
        if (!region->IsOpen()) region->Open(false);
    step(1);
}

// The full map from a world with its map and rail builder.
inline FullMapCounts GrowToFullMap(game::Map* map, game::RailBuilder* builder,
                                   const std::function<void(int)>& step, int spreadFrames = 600) {
    FullMapCounts counts;
    OpenEveryRegion(map, step);
    // Join every station to each of its neighbours.
    for (game::Connector* a : builder->connectors)
        for (const game::NearConnector& n : a->nearConnectors) {
            game::Connector* b = n.Connector();
            if (!b || b->color != a->color) continue;
            if (std::find(a->connections.begin(), a->connections.end(), b) != a->connections.end()) continue;
            builder->BuildRailFromCheats(a, b);
            ++counts.rails;
        }
    step(2);  // the trains spawn
    for (game::Connector* c : builder->connectors) {
        ++counts.stations;
        while (c->stage < 3) c->UpgradeConnector();
    }
    // Let the trains spread over the network.
    step(spreadFrames);
    return counts;
}

// The game as it starts: the headless platform at w×h, the engine with the game's
// renderer and scenes, booted into the game scene on a fresh save of its own.
struct GameScene : testsupport::HeadlessGame {
    GameScene() : HeadlessGame("bench-scene") {}

    // False when the game scene was not reached.
    bool Boot(int width, int height) {
        if (!HeadlessGame::Boot(width, height) || !ReachGameScene(240)) return false;
        Step(2);  // the map's start-up step
        return game::UserDBManager::WasInited() && Map() && game::RailBuilder::Instance();
    }
    game::Map* Map() const { return engine->FindObjectOfType<game::Map>(true); }
    void OpenEveryRegion() {
        benchsupport::OpenEveryRegion(Map(), [this](int n) { Step(n); });
    }
    FullMapCounts GrowToFullMap(int spreadFrames = 600) {
        return benchsupport::GrowToFullMap(Map(), game::RailBuilder::Instance(), [this](int n) { Step(n); },
                                           spreadFrames);
    }
};

}  // namespace benchsupport
