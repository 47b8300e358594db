// What the map costs: loading and checking the map content, building the map scene
// with its views, and drawing the whole map zoomed out (every region drawn, every
// station shown) with the software renderer at 1080×1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "game/core/db_manager.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/map_view.h"
#include "game/map/region.h"
#include "game/persistence/user_db_manager.h"
#include "platform/headless/headless_platform.h"

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_LoadAndValidateMap(benchmark::State& state) {
    for (auto _ : state) {
        game::MapContent content = game::MapContent::LoadResource("Map/map");
        std::vector<std::string> faults = game::ValidateMap(content);
        benchmark::DoNotOptimize(faults);
        if (!faults.empty()) state.SkipWithError("the shipped map has faults");
    }
}
BENCHMARK(BM_LoadAndValidateMap)->Unit(benchmark::kMillisecond);

// A headless game world with a save, on a 1080×1920 software target.
struct MapWorld {
    fs::path dir;
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    game::MapContent content;
    game::Map* map = nullptr;

    MapWorld() {
        dir = fs::temp_directory_path() / "boroughs_bench_map";
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        game::GameSettings::Reset();
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        platform = std::make_unique<platform::HeadlessPlatform>(1080, 1920);
        engine = std::make_unique<engine::Engine>(platform.get());
        struct Host : engine::ComponentT<Host> {};
        game::DBManager::Init(engine::GameObject::Create("DBHost")->AddComponent<Host>());
        for (int i = 0; i < 100 && !game::UserDBManager::WasInited(); ++i) Step();
        engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        content = game::MapContent::LoadResource("Map/map");
    }
    ~MapWorld() {
        engine.reset();
        platform.reset();
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        fs::remove_all(dir);
    }
    void Step(bool render = false) {
        platform->Advance();
        engine->Step(platform::HeadlessPlatform::kFrameSeconds, render);
    }
    // The map with its views, started; then every area bought and every region opened.
    void BuildWholeMap() {
        map = game::BuildMapFromContent(content, nullptr);
        game::AttachMapViews(map, content);
        Step();
        for (game::Area* a : map->areas)
            if (a->state != game::AreaState::Open) a->Open(true);
        for (game::Region* r : map->Regions())
            if (!r->IsOpen()) r->Open(false);
        Step();
    }
    // A camera that shows the whole map.
    void ShowEverything() {
        engine::GameObject* o = engine::GameObject::Create("Camera");
        engine::Vec2 lo = content.camera.boundsMin, hi = content.camera.boundsMax;
        o->transform.localPosition = {(lo + hi) * 0.5f, -10};
        auto* cam = o->AddComponent<engine::Camera>();
        float aspect = 1080.f / 1920.f;
        cam->orthographicSize = std::max((hi.y - lo.y) / 2, (hi.x - lo.x) / 2 / aspect);
        cam->backgroundColor = game::DefaultMapPalette().water;
    }
};

void BM_BuildMapScene(benchmark::State& state) {
    MapWorld w;
    for (auto _ : state) {
        game::Map* map = game::BuildMapFromContent(w.content, nullptr);
        game::AttachMapViews(map, w.content);
        w.Step();  // the map's start-up step
        state.PauseTiming();
        engine::GameObject::Destroy(map->gameObject());
        w.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMapScene)->Unit(benchmark::kMillisecond);

// One frame of the whole map: logic step, the render pass's draw list, and the software
// renderer filling 1080×1920. The median frame is reported as median_ms.
void BM_RenderWholeMapZoomedOut(benchmark::State& state) {
    MapWorld w;
    w.BuildWholeMap();
    w.ShowEverything();
    w.Step(true);
    std::vector<double> frames;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.Step(true);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const engine::RenderPass::Stats& s = engine::RenderPass::Get().stats();
    state.counters["median_ms"] = Median(frames);
    state.counters["drawn"] = static_cast<double>(s.drawn);
    const auto& v = engine::RenderPass::Get().list().vertices;
    state.counters["triangles"] = static_cast<double>(v.size() / 3);
    // The software renderer walks each triangle's bounding box: pixels visited per screen.
    double boxes = 0, area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        engine::Vec2 a = v[i].pos, b = v[i + 1].pos, c = v[i + 2].pos;
        boxes += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                 (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    size_t blended = 0;
    for (const auto& c : engine::RenderPass::Get().list().cmds) blended += c.blend;
    state.counters["cmds"] = static_cast<double>(engine::RenderPass::Get().list().cmds.size());
    state.counters["blended"] = static_cast<double>(blended);
    state.counters["boxes_per_screen"] = boxes / (1080.0 * 1920.0);
    state.counters["fill_per_screen"] = area / (1080.0 * 1920.0);
}
BENCHMARK(BM_RenderWholeMapZoomedOut)->Unit(benchmark::kMillisecond)->MinTime(2);

// The player's usual view: the start-up pose at the zoom the intro eases in to.
void BM_RenderPlayView(benchmark::State& state) {
    MapWorld w;
    w.BuildWholeMap();
    w.ShowEverything();
    engine::Camera* cam = engine::Camera::main();
    cam->gameObject()->transform.localPosition = {w.content.camera.tutorialPose, -10};
    cam->orthographicSize = w.content.camera.zoomMin + w.content.camera.addZoom;
    w.Step(true);
    std::vector<double> frames;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.Step(true);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = Median(frames);
}
BENCHMARK(BM_RenderPlayView)->Unit(benchmark::kMillisecond);

// For scale: a frame with nothing but the water, the software renderer's clear.
void BM_RenderEmptyFrame(benchmark::State& state) {
    MapWorld w;
    w.ShowEverything();
    w.Step(true);
    for (auto _ : state) w.Step(true);
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

// The draw list alone (what the engine does before the backend draws).
void BM_DrawListWholeMap(benchmark::State& state) {
    MapWorld w;
    w.BuildWholeMap();
    w.ShowEverything();
    w.Step(true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::RenderPass::Get().Build().vertices.size());
}
BENCHMARK(BM_DrawListWholeMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
