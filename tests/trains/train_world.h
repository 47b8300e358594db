#pragma once
// A small map with a rail network, trains and a player, on a fresh save.
//
//   Manhattan, region A id 1 (open)
//     hub       P2 (2,0) Point, spokes S1 (0,0), S3 (4,0), S5 (2,2) Stations   Green
//     shuttle   P7 (0,-3) and P9 (2,-3), both Points                          Blue
//     run-on    P15 (0,6) - S16 (2,6) - P17 (4,6)                             Yellow
//     red       P11 (0,4) Point                                               Red
//   regions B id 2 (S21), C id 3 (S22), D id 4: S13 (3,4) Red, linked to P11
//   Opening B, C, D in turn gives D the open index 3.
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/core/game_controller.h"
#include "game/network/connector.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_network_builder.h"
#include "game/trains/train.h"
#include "game/trains/train_template.h"
#include "game/trains/trains_parent.h"
#include "../map/map_scene_fixture.h"

namespace trainstest {

inline game::StationContent At(int id, game::StationKind kind, game::ConnectorColor color, float x, float y,
                               std::vector<int> near) {
    game::StationContent s = maptest::StationAt(id, color, x, std::move(near));
    s.kind = kind;
    s.position = {x, y};
    return s;
}

inline game::MapContent TrainMap() {
    using game::ConnectorColor;
    using game::StationKind;
    using maptest::RegionWith;
    const auto P = StationKind::Point;
    const auto S = StationKind::Station;
    game::MapContent m;
    game::AreaContent manhattan;
    manhattan.name = game::AreaName::Manhattan;
    manhattan.firstRegion = 1;
    manhattan.regions = {
        RegionWith(1, "A",
                   {At(2, P, ConnectorColor::Green, 2, 0, {1, 3, 5}), At(1, S, ConnectorColor::Green, 0, 0, {2}),
                    At(3, S, ConnectorColor::Green, 4, 0, {2}), At(5, S, ConnectorColor::Green, 2, 2, {2}),
                    At(7, P, ConnectorColor::Blue, 0, -3, {9}), At(9, P, ConnectorColor::Blue, 2, -3, {7}),
                    At(15, P, ConnectorColor::Yellow, 0, 6, {16}), At(16, S, ConnectorColor::Yellow, 2, 6, {15, 17}),
                    At(17, P, ConnectorColor::Yellow, 4, 6, {16}), At(11, P, ConnectorColor::Red, 0, 4, {13})},
                   {2}),
        RegionWith(2, "B", {At(21, S, ConnectorColor::Pink, 8, 0, {})}, {1, 3}),
        RegionWith(3, "C", {At(22, S, ConnectorColor::Pink, 9, 0, {})}, {2, 4}),
        RegionWith(4, "D", {At(13, S, ConnectorColor::Red, 3, 4, {11})}, {3}),
    };
    m.areas = {manhattan};
    m.Reindex();
    return m;
}

// Runs a function once, in the update phase of the next frame.
class InFrame : public engine::ComponentT<InFrame> {
public:
    std::function<void()> fn;
    void Update() override {
        if (!fn) return;
        auto f = std::move(fn);
        fn = nullptr;
        f();
    }
};

class TrainWorld : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        content = TrainMap();
    }

    // Save, rail network, trains registry, then the map's start-up (which restores the
    // saved rails).
    void StartTrains() {
        OpenSave();
        game::RailNetwork net = game::BuildRailNetwork(nullptr);
        builder = net.builder;
        builder->trainTemplate = game::BuildTrainTemplate(nullptr);
        trains = game::BuildTrainsParent(nullptr);
        game::GameController::Instance()->TrainsParent = trains;
        StartMap();
    }

    // Connects and builds a rail at once, as the developer panel does.
    game::Rail* Connect(int a, int b) { return builder->BuildRailFromCheats(S(a), S(b)); }
    // Runs `fn` inside the next frame.
    void DuringNextFrame(std::function<void()> fn) {
        auto* host = engine::GameObject::Create("InFrame")->AddComponent<InFrame>();
        host->fn = std::move(fn);
        world->Step();
        engine::GameObject::Destroy(host->gameObject());
    }
    game::Point* P(int id) const { return dynamic_cast<game::Point*>(S(id)); }
    game::Train* TrainOf(int id) const { return P(id)->_train; }
    // Frames until `done` holds (false when it never did within `maxFrames`).
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step();
        }
        return done();
    }
    void OpenRegions(std::initializer_list<int> ids) {
        for (int id : ids) R(id)->Open(false);
    }

    game::RailBuilder* builder = nullptr;
    game::TrainsParent* trains = nullptr;
};

}  // namespace trainstest
