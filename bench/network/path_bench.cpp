// The route search on the shipped map with every region open, for the longest route a
// finger can ask for: the same-colour pair whose route passes the most stations.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/upgrade_cost_calculator.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/network/connector.h"
#include "game/network/path_find_manager.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_network_builder.h"
#include "game/network/route_pricing.h"

namespace {

// The shipped map built with every station shown (every region open), and the pair of
// same-colour stations with the longest route.
struct ShippedMap {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::PathFindManager* manager = nullptr;
    game::Connector* from = nullptr;
    game::Connector* to = nullptr;
    size_t stations = 0;

    ShippedMap() {
        game::BuildMapFromContent(game::MapContent::LoadResource("Map/map"), nullptr);
        game::RailBuilder* builder = game::BuildRailNetwork(nullptr).builder;
        builder->AddConnectors(engine->FindObjectsOfType<game::Connector>(true));
        for (game::Connector* c : builder->connectors)
            for (engine::GameObject* o = c->gameObject(); o; o = o->parent()) o->SetActive(true);
        manager = engine::GameObject::Create("PathFindManager")->AddComponent<game::PathFindManager>();
        manager->railBuilder = builder;
        for (game::Connector* a : builder->connectors)
            for (game::Connector* b : builder->connectors) {
                if (a == b || a->Color() != b->Color()) continue;
                manager->nearestPathConnectors.clear();
                manager->FindNearestPath(a, b);
                if (manager->nearestPathConnectors.size() > stations) {
                    stations = manager->nearestPathConnectors.size();
                    from = a;
                    to = b;
                }
            }
        manager->nearestPathConnectors.clear();
    }
};

ShippedMap& Map() {
    static ShippedMap map;
    return map;
}

void BM_FindNearestPathLongestRoute(benchmark::State& state) {
    ShippedMap& m = Map();
    for (auto _ : state) {
        m.manager->nearestPathConnectors.clear();
        m.manager->FindNearestPath(m.from, m.to);
        benchmark::DoNotOptimize(m.manager->nearestPathConnectors.data());
    }
    state.counters["stations"] = static_cast<double>(m.manager->nearestPathConnectors.size());
    state.counters["networkStations"] = static_cast<double>(m.manager->railBuilder->connectors.size());
}
BENCHMARK(BM_FindNearestPathLongestRoute);

// What the game window adds when the route is found: the prices of its missing rails.
void BM_PriceLongestRoute(benchmark::State& state) {
    ShippedMap& m = Map();
    m.manager->nearestPathConnectors.clear();
    m.manager->FindNearestPath(m.from, m.to);
    const std::vector<game::Connector*> route(m.manager->nearestPathConnectors.rbegin(),
                                              m.manager->nearestPathConnectors.rend());
    const game::UpgradeCostCalculator calculator;
    for (auto _ : state) {
        auto prices = game::RoutePricing::MissingRailPrices(route, calculator);
        benchmark::DoNotOptimize(prices.data());
    }
    state.counters["rails"] = static_cast<double>(route.size() - 1);
}
BENCHMARK(BM_PriceLongestRoute);

}  // namespace

BENCHMARK_MAIN();
