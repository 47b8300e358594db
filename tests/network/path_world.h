#pragma once
// A small map for the route search and its pricing, started on a fresh save, with the
// rail network beside it: the rail builder takes the stations of the opened areas.
//
//   Manhattan
//     A id 1 (open)     G1 (0,0)  G2 (1,0)  G3 (2,0)  G4 (1,1)  B5 (2,1)
//                       links 1-2, 2-3, 1-4, 4-3; 3-B5 and B5-G9 (blue between greens)
//                       ties: G10..G13 (S, dead end, way on, target), G14..G17 (two ways)
//     B id 2 (locked)   G6 (4,0)   links 3-6, 6-7
//     C id 3 (locked)   G7 (7,0)   links 6-7, 7-8
//     E id 5 (locked)   G9 (3,2)   only a blue station links it
//   Brooklin
//     D id 4 (locked)   G8 (9,-3)  links 7-8
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "game/network/connector.h"
#include "game/network/path_find_manager.h"
#include "game/network/rail.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_network_builder.h"
#include "../map/map_scene_fixture.h"

namespace pathtest {

inline game::StationContent Green(int id, float x, float y, std::vector<int> near,
                                  game::ConnectorColor color = game::ConnectorColor::Green) {
    game::StationContent s = maptest::StationAt(id, color, x, std::move(near));
    s.position = {x, y};
    return s;
}

inline game::MapContent PathMap() {
    using game::ConnectorColor;
    using maptest::RegionWith;
    game::MapContent m;
    game::AreaContent manhattan;
    manhattan.name = game::AreaName::Manhattan;
    manhattan.firstRegion = 1;
    manhattan.regions = {
        RegionWith(1, "A",
                   {Green(1, 0, 0, {2, 4}), Green(2, 1, 0, {1, 3}), Green(3, 2, 0, {2, 4, 5, 6}),
                    Green(4, 1, 1, {1, 3}), Green(5, 2, 1, {3, 9}, ConnectorColor::Blue),
                    // equal keys: 11 is a dead end, only 12 leads on to 13
                    Green(10, 10, 0, {11, 12}), Green(11, 11, 1, {10}), Green(12, 11, -1, {10, 13}),
                    Green(13, 12, 0, {12}),
                    // equal keys, both lead on
                    Green(14, 20, 0, {15, 16}), Green(15, 21, 1, {14, 17}), Green(16, 21, -1, {14, 17}),
                    Green(17, 22, 0, {15, 16})},
                   {2, 3}),
        RegionWith(2, "B", {Green(6, 4, 0, {3, 7})}, {1, 3}),
        RegionWith(3, "C", {Green(7, 7, 0, {6, 8})}, {2}),
        RegionWith(5, "E", {Green(9, 3, 2, {5})}, {1}),
    };
    game::AreaContent brooklin;
    brooklin.name = game::AreaName::Brooklin;
    brooklin.firstRegion = 4;
    brooklin.regions = {RegionWith(4, "D", {Green(8, 9, -3, {7})})};
    m.areas = {manhattan, brooklin};
    m.Reindex();
    return m;
}

class PathWorld : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        content = PathMap();
    }
    // Starts the game with the rail network, then adds the route search.
    void StartPaths() {
        OpenSave();
        builder = game::BuildRailNetwork(nullptr).builder;
        StartMap();
        manager = engine::GameObject::Create("PathFindManager")->AddComponent<game::PathFindManager>();
        world->Step();
    }
    std::vector<int> Ids(const std::vector<game::Connector*>& route) const {
        std::vector<int> ids;
        for (auto* c : route) ids.push_back(c->ID());
        return ids;
    }
    std::optional<std::vector<int>> Route(int from, int to) {
        manager->ResetFoundPath();
        manager->FindNearestPath(S(from), S(to));
        const auto* route = manager->CreateNearestPath();
        if (!route) return std::nullopt;
        return Ids(*route);
    }
    // A rail already laid between two stations, bending at `center`.
    game::Rail* Lay(int a, int b, engine::Vec3 center) {
        S(a)->connections.push_back(S(b));
        S(b)->connections.push_back(S(a));
        return builder->LoadRail(S(a), S(b), center);
    }

    game::RailBuilder* builder = nullptr;
    game::PathFindManager* manager = nullptr;
};

}  // namespace pathtest
