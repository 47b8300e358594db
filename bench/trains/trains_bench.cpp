// The logic step of one frame at the full map: every area bought, every region open,
// every station joined to each of its neighbours, every station at stage 3, so every
// point's train runs at stage 3 and pays on each arrival (with its save).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "game/boosters/boosters_ui.h"
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_network_builder.h"
#include "game/trains/train.h"
#include "game/trains/train_template.h"
#include "game/trains/trains_parent.h"
#include "../../tests/support/game_world.h"
#include "../support/full_map.h"

namespace {

// Both benchmarks build one of these before their timed loop, so the setup cost stays out of the
// measurements. Only the world is owned here; the builder and the trains are plain pointers.
struct FullMap {
    std::unique_ptr<testsupport::GameWorld> world;
    game::RailBuilder* builder = nullptr;
    game::TrainsParent* trains = nullptr;
    int rails = 0;
    int stations = 0;

    FullMap() {
        game::GameSettings::Reset();
        world = std::make_unique<testsupport::GameWorld>("bench-trains");
        // Returning here leaves `trains` null, the sign by which both benchmarks know to skip with
        // an error.
        if (!world->LoadSave()) return;
        auto* gc = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        game::RailNetwork net = game::BuildRailNetwork(nullptr);
        builder = net.builder;
        builder->trainTemplate = game::BuildTrainTemplate(nullptr);
        trains = game::BuildTrainsParent(nullptr);
        gc->TrainsParent = trains;
        // The boosters panel as the game window holds it.
        auto* panelObject = engine::GameObject::Create("Boosters");
        auto* panel = panelObject->AddComponent<game::BoostersUI>();
        auto add = [&](auto* booster, int index) {
            booster->saveIndex = index;
            panel->boosters.push_back(booster);
        };
        add(engine::GameObject::Create("BoosterExperienceButton", panelObject)->AddComponent<game::ExpBooster>(), 1);
        add(engine::GameObject::Create("BoosterMoneyButton", panelObject)->AddComponent<game::MoneyBooster>(), 2);
        add(engine::GameObject::Create("BoosterSpeedButton", panelObject)->AddComponent<game::SpeedBooster>(), 3);

        game::Map* map = game::BuildMapFromContent(game::MapContent::LoadResource("Map/map"), nullptr);
        world->Step();
        // The helper gets a callback that steps this world, so it can run frames while it grows
        // the map.
        const benchsupport::FullMapCounts counts =
            benchsupport::GrowToFullMap(map, builder, [this](int n) { world->Step(n); });
        rails = counts.rails;
        stations = counts.stations;
    }
};

void BM_LogicStepFullMap(benchmark::State& state) {
    FullMap full;
    if (!full.trains) {
        state.SkipWithError("the save did not load");
        return;
    }
    int stage3 = 0;
    // Each comparison adds 0 or 1. The count is taken before timing, so stage3_trains describes
    // the map at the start of the run.
    for (game::Train* t : full.trains->TrainsList()) stage3 += t->stage() == 3;
    std::vector<double> micros;
    // Room for far more than the 6000 iterations, so no push_back reallocates during the run.
    micros.reserve(100000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The fixed 1/60 s step asks for the same amount of game time in each iteration, whatever
        // the machine's speed; false leaves drawing out.
        full.world->engine->Step(1.0 / 60.0, false);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    // Picks a sorted sample by rounding the rank down: with 6000 samples, 0.5 gives index 2999 and
    // 0.99 gives index 5939. It needs at least one sample.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    // upper_bound finds the first sample above 1000 microseconds, so a frame of exactly 1 ms is
    // not counted.
    state.counters["frames_over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    state.counters["trains"] = full.trains->Count();
    state.counters["stage3_trains"] = stage3;
    state.counters["rails"] = full.rails;
    state.counters["stations"] = full.stations;
}
// 6000 steps of 1/60 s make 100 seconds of play, the same stretch in each run.
BENCHMARK(BM_LogicStepFullMap)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The trains' own share of a frame: every train's step (move, turn, size, order, and
// the payouts with their saves), outside the rest of the frame.
void BM_TrainsStepFullMap(benchmark::State& state) {
    FullMap full;
    if (!full.trains) {
        state.SkipWithError("the save did not load");
        return;
    }
    // Fetched once ahead of the loop, so the timing holds only the Update calls.
    const std::vector<game::Train*> list = full.trains->TrainsList();
    // One iteration is a pass over the whole list, so the reported time is for all trains
    // together, not for one.
    for (auto _ : state)
        for (game::Train* t : list) t->Update();
    state.counters["trains"] = static_cast<double>(list.size());
}
BENCHMARK(BM_TrainsStepFullMap)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
