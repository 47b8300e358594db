// One frame of a rail drag in the real game scene, every region of the shipped map open
// and no rail built yet: the finger is pressed on a station and moves a little every
// frame, through the game's own input path (pointer → station drag → rail drawer →
// finger trigger and candidate line → route search, preview and price tag).
//
//   line     the candidate line follows the finger over open ground
//   preview  the finger wiggles over a station of the same colour ten links away: the
//            route's preview and its price tag stay up
//   on/off   the finger steps on and off that station every frame: each step on
//            searches, previews and prices the route, each step off drops it
//
// Each frame is timed twice: the logic step alone, and the render pass's Build() (the
// draw list) after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "game/core/game_controller.h"
#include "game/network/path_find_manager.h"
#include "game/network/rail_drawer.h"
#include "../support/full_map.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

constexpr size_t kLinks = 10;

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

Vec3 At(game::Connector* c) { return c->gameObject()->position(); }

struct DragScene {
    benchsupport::GameScene scene;
    game::PathFindManager* paths = nullptr;
    game::Connector* from = nullptr;
    game::Connector* to = nullptr;
    Vec3 open;  // open ground near `from`, clear of every station of its colour
    size_t routeLinks = 0;

    bool Set() {
        if (!scene.Boot(1080, 1920)) return false;
        scene.SettleCamera();
        scene.OpenEveryRegion();
        scene.Step(2);
        if (!game::PathFindManager::isInitialized()) return false;
        paths = game::PathFindManager::Instance();
        // A same-colour pair whose route is ten links long.
        const std::vector<game::Connector*>& all = game::RailBuilder::Instance()->connectors;
        for (game::Connector* a : all) {
            for (game::Connector* b : all) {
                if (a == b || a->Color() != b->Color()) continue;
                paths->nearestPathConnectors.clear();
                paths->FindNearestPath(a, b);
                if (paths->nearestPathConnectors.size() == kLinks + 1) {
                    from = a;
                    to = b;
                    break;
                }
            }
            if (from) break;
        }
        paths->nearestPathConnectors.clear();
        if (!from) return false;
        routeLinks = kLinks;
        // Open ground about two units from the start station.
        float best = -1;
        for (int i = 0; i < 16; ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 8;
            const Vec3 p = At(from) + Vec3{std::cos(angle) * 2.f, std::sin(angle) * 2.f, 0};
            float nearest = 1e9f;
            for (game::Connector* c : all)
                if (c->Color() == from->Color()) {
                    const Vec3 d = At(c) - p;
                    nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y));
                }
            if (nearest > best) {
                best = nearest;
                open = p;
            }
        }
        // The camera over both ends of the drag and the open ground.
        engine::Camera* cam = engine::Camera::main();
        const Vec3 a = At(from), b = At(to);
        const float minX = std::min({a.x, b.x, open.x}), maxX = std::max({a.x, b.x, open.x});
        const float minY = std::min({a.y, b.y, open.y}), maxY = std::max({a.y, b.y, open.y});
        const Vec2 screen = scene.platform->ScreenSize();
        cam->gameObject()->transform.localPosition = {(minX + maxX) / 2, (minY + maxY) / 2, -10};
        cam->orthographicSize = std::max((maxY - minY) / 2, (maxX - minX) / 2 * screen.y / screen.x) + 1.5f;
        scene.Step();
        // Press on the start station and move to the open ground.
        Send(InputEvent::Type::PointerDown, a);
        for (int i = 1; i <= 12; ++i) Send(InputEvent::Type::PointerMove, a + (open - a) * (static_cast<float>(i) / 12));
        auto* drawer = scene.engine->FindObjectOfType<game::RailDrawer>(true);
        return drawer && drawer->BeginConnector() == from && !paths->isPathFound;
    }
    void Inject(InputEvent::Type type, Vec3 world) {
        scene.engine->InjectEvent({type, 1, engine::Camera::main()->WorldToScreen(world), 0});
    }
    void Send(InputEvent::Type type, Vec3 world) {
        Inject(type, world);
        scene.Step();
    }
};

void BM_DragFrame(benchmark::State& state) {
    DragScene d;
    if (!d.Set()) {
        state.SkipWithError("the drag could not be set up");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    if (mode == 1) d.Send(InputEvent::Type::PointerMove, At(d.to));  // straight onto the target
    const bool previewBefore = d.paths->isPathFound;
    std::vector<double> logic, build, frame;
    int i = 0;
    size_t previews = 0;
    for (auto _ : state) {
        ++i;
        const float angle = static_cast<float>(i) * 0.1f;
        const Vec3 wiggle{std::cos(angle), std::sin(angle), 0};
        Vec3 finger;
        if (mode == 0) finger = d.open + wiggle * 0.3f;
        else if (mode == 1) finger = At(d.to) + wiggle * 0.05f;
        else finger = (i % 2 ? At(d.to) : d.open) + wiggle * 0.05f;
        d.Inject(InputEvent::Type::PointerMove, finger);
        d.scene.platform->Advance();
        const auto t0 = Clock::now();
        d.scene.engine->Step(platform::HeadlessPlatform::kFrameSeconds, false);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(engine::RenderPass::Get().Build().vertices.size());
        const auto t2 = Clock::now();
        previews += d.paths->isPathFound;
        logic.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        build.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        frame.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
    state.counters["logic_median_us"] = Quantile(logic, 0.5);
    state.counters["logic_p99_us"] = Quantile(logic, 0.99);
    state.counters["build_median_us"] = Quantile(build, 0.5);
    state.counters["frame_median_us"] = Quantile(frame, 0.5);
    state.counters["frame_p99_us"] = Quantile(frame, 0.99);
    // How many of the frames ended with the route previewed (all, none or half).
    state.counters["preview_frames_pct"] = 100.0 * static_cast<double>(previews) / static_cast<double>(logic.size());
    state.counters["route_links"] = static_cast<double>(d.routeLinks);
    state.counters["preview_links"] =
        d.paths->nearestPathConnectors.empty() ? 0 : static_cast<double>(d.paths->nearestPathConnectors.size() - 1);
    state.counters["preview_before_loop"] = previewBefore;
    state.counters["stations"] = static_cast<double>(game::RailBuilder::Instance()->connectors.size());
    state.SetLabel(mode == 0 ? "line follows the finger" : mode == 1 ? "route preview shown" : "route on/off each frame");
    d.Send(InputEvent::Type::PointerUp, d.open);
}
BENCHMARK(BM_DragFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
