// The real game scene at the full map (every area bought, every region open, every
// station joined to each of its neighbours, every station at stage 3, every train
// running): a frame drawn by the software renderer at the window's default size and at
// the phone's 1080×1920, what the saves of the player record cost per second of play,
// and how fast the game simulates with nothing drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "game/core/game_controller.h"
#include "game/map/map_content.h"
#include "game/trains/trains_parent.h"
#include "../support/full_map.h"

namespace {

using Clock = std::chrono::steady_clock;

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// The game scene grown to the full map, the start-up glide of the camera over.
struct FullGame {
    benchsupport::GameScene scene;
    benchsupport::FullMapCounts counts;
    bool ok = false;

    FullGame(int width, int height) {
        if (!scene.Boot(width, height)) return;
        counts = scene.GrowToFullMap();
        scene.SettleCamera();
        ok = engine::Camera::main() != nullptr;
    }
    size_t Trains() const {
        game::GameController* gc = game::GameController::Instance();
        return gc && gc->TrainsParent ? gc->TrainsParent->Count() : 0;
    }
};

// One frame drawn: the logic step, then the render pass (draw list and the software
// renderer filling the target), timed apart. range(0) × range(1) is the target; range(2)
// 1 shows the whole map instead of the player's view.
void BM_RenderFullMap(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    FullGame game(width, height);
    if (!game.ok) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (state.range(2) == 1) {
        const game::CameraContent cc = game::MapContent::LoadResource("Map/map").camera;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        cam->gameObject()->transform.localPosition = {(cc.boundsMin + cc.boundsMax) * 0.5f, -10};
        cam->orthographicSize =
            std::max((cc.boundsMax.y - cc.boundsMin.y) / 2, (cc.boundsMax.x - cc.boundsMin.x) / 2 / aspect);
    }
    game.scene.Step(1, true);
    std::vector<double> render, frame;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.scene.Step(1, false);
        const auto t1 = Clock::now();
        engine::RenderPass::Get().Render();
        const auto t2 = Clock::now();
        render.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    const engine::RenderPass::Stats& s = engine::RenderPass::Get().stats();
    state.counters["render_median_ms"] = Quantile(render, 0.5);
    state.counters["render_p99_ms"] = Quantile(render, 0.99);
    state.counters["frame_median_ms"] = Quantile(frame, 0.5);
    state.counters["budget_share_pct"] = Quantile(frame, 0.5) / (1000.0 / 60.0) * 100.0;
    state.counters["drawn"] = static_cast<double>(s.drawn);
    state.counters["culled"] = static_cast<double>(s.culled);
    state.counters["triangles"] = static_cast<double>(engine::RenderPass::Get().list().vertices.size() / 3);
    state.counters["trains"] = static_cast<double>(game.Trains());
    state.counters["rails"] = game.counts.rails;
    state.counters["stations"] = game.counts.stations;
    state.counters["ortho_size"] = cam->orthographicSize;
    state.SetLabel(state.range(2) == 1 ? "whole map" : "play view");
}
BENCHMARK(BM_RenderFullMap)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The saves of the player record at the full map. Every arrival adds coins and then
// experience, and each of the two saves the record (one changed field each, in its own
// transaction). Counted over a minute of play, then multiplied by the cost of one such
// save measured on the same database.
void BM_SaveCostPerSecondFullMap(benchmark::State& state) {
    FullGame game(540, 960);
    if (!game.ok) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    int coinSaves = 0, expSaves = 0;
    int key = 0;
    game::GameController::onCoinsChange().Add(&key, [&](const game::Coins&, const game::Coins& delta, engine::Vec3) {
        if (delta > game::Coins(0)) ++coinSaves;
    });
    game::GameController::onExpChange().Add(&key, [&](double) { ++expSaves; });
    const std::shared_ptr<game::SQLiteDB2> db = game::UserDBManager::database;
    const int64_t rows0 = db->TotalChanges();
    const double t0 = game.scene.engine->time().time;
    constexpr int kFrames = 60 * 60;
    game.scene.Step(kFrames);
    const double gameSeconds = game.scene.engine->time().time - t0;
    const int64_t rows = db->TotalChanges() - rows0;
    game::GameController::onCoinsChange().Remove(&key);
    game::GameController::onExpChange().Remove(&key);

    // One changed field, saved: what each payout step does.
    game::UserRecord* user = game::UserDBManager::user->Current();
    std::vector<double> saves;
    saves.reserve(4000);
    for (auto _ : state) {
        user->coinsCount += game::Coins(1);
        const auto a = Clock::now();
        user->Save();
        saves.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
    }
    const double saveUs = Quantile(saves, 0.5);
    const double payoutsPerSecond = coinSaves / gameSeconds;
    const double savesPerSecond = (coinSaves + expSaves) / gameSeconds;
    const double usPerSecond = savesPerSecond * saveUs;
    state.counters["payouts_per_s"] = payoutsPerSecond;
    state.counters["saves_per_s"] = savesPerSecond;
    state.counters["rows_per_s"] = static_cast<double>(rows) / gameSeconds;
    state.counters["save_median_us"] = saveUs;
    state.counters["save_p99_us"] = Quantile(saves, 0.99);
    state.counters["save_us_per_s"] = usPerSecond;
    state.counters["save_us_per_frame"] = usPerSecond / 60.0;
    state.counters["budget_share_pct"] = usPerSecond / 1e6 * 100.0;  // of every 16.7 ms frame
    state.counters["game_s"] = gameSeconds;
    state.counters["trains"] = static_cast<double>(game.Trains());
}
BENCHMARK(BM_SaveCostPerSecondFullMap)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseRealTime();

// Game seconds simulated per wall second, headless with nothing drawn: the logic steps
// of the full map back to back.
void BM_SimulationSpeedFullMap(benchmark::State& state) {
    FullGame game(540, 960);
    if (!game.ok) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    double gameSeconds = 0, wallSeconds = 0;
    std::vector<double> steps;
    for (auto _ : state) {
        const double g0 = game.scene.engine->time().time;
        const auto w0 = Clock::now();
        game.scene.Step(1, false);
        const double w = std::chrono::duration<double>(Clock::now() - w0).count();
        wallSeconds += w;
        steps.push_back(w * 1e6);
        gameSeconds += game.scene.engine->time().time - g0;
    }
    state.counters["speedup_x"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["step_median_us"] = Quantile(steps, 0.5);
    state.counters["step_p99_us"] = Quantile(steps, 0.99);
    state.counters["trains"] = static_cast<double>(game.Trains());
}
BENCHMARK(BM_SimulationSpeedFullMap)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
