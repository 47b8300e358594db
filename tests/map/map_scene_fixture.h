#pragma once
// A small hand-made map and a world that starts it, restarts it on the same save and
// looks objects up by id.
//
//   Manhattan (first area)   A id 1: stations 1, 2, 3 (Green)   first region
//                            B id 2: stations 4, 5, 8     C id 3: station 6
//                            E id 5: station 10
//   Brooklin (2 keys)        D id 4: station 7
//   Queens (no price: free)  F id 6: station 9            first region
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/persistence/user_db_manager.h"
#include "../support/game_world.h"

namespace maptest {

inline game::StationContent StationAt(int id, game::ConnectorColor color, float x, std::vector<int> near = {}) {
    game::StationContent s;
    s.id = id;
    s.name = "S" + std::to_string(id);
    s.kind = id % 2 ? game::StationKind::Point : game::StationKind::Station;
    s.color = color;
    s.position = {x, static_cast<float>(id)};
    s.visualIndex = id == 10 ? -1 : 100 + id;
    for (int n : near) s.neighbours.push_back({n, 1});
    return s;
}

inline game::RegionContent RegionWith(int id, const std::string& name, std::vector<game::StationContent> stations,
                                      std::vector<int> near = {}) {
    game::RegionContent r;
    r.id = id;
    r.name = name;
    r.polygon = {{0, 0}, {1, 0}, {1, 1}};
    r.lockPosition = {static_cast<float>(id), 0.5f};
    r.nearRegions = std::move(near);
    r.stations = std::move(stations);
    return r;
}

inline game::MapContent SmallMap() {
    using game::ConnectorColor;
    game::MapContent m;
    game::AreaContent manhattan;
    manhattan.name = game::AreaName::Manhattan;
    manhattan.firstRegion = 1;
    manhattan.regions = {
        RegionWith(1, "A",
                   {StationAt(1, ConnectorColor::Green, 0, {2}), StationAt(2, ConnectorColor::Green, 1, {1, 3}),
                    StationAt(3, ConnectorColor::Green, 2, {2})},
                   {2, 3}),
        RegionWith(2, "B",
                   {StationAt(4, ConnectorColor::Green, 4), StationAt(5, ConnectorColor::Blue, 5),
                    StationAt(8, ConnectorColor::Red, 3)},
                   {1}),
        RegionWith(3, "C", {StationAt(6, ConnectorColor::Green, 6)}, {1}),
        RegionWith(5, "E", {StationAt(10, ConnectorColor::Blue, 7)}),
    };
    game::AreaContent brooklin;
    brooklin.name = game::AreaName::Brooklin;
    brooklin.firstRegion = 4;
    brooklin.regions = {RegionWith(4, "D", {StationAt(7, ConnectorColor::Green, 8)})};
    game::AreaContent queens;
    queens.name = game::AreaName::Queens;
    queens.firstRegion = 6;
    queens.regions = {RegionWith(6, "F", {StationAt(9, ConnectorColor::Green, 9)})};
    m.areas = {manhattan, brooklin, queens};
    m.Reindex();
    return m;
}

class MapWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameSettings::Reset();
        game::GameSettings s = game::GameSettings::Instance();
        s.firstArea = game::AreaName::Manhattan;
        s.countriesCost = {{game::AreaName::Brooklin, 2}};
        game::GameSettings::Override(s);
        content = SmallMap();
    }
    void TearDown() override {
        world.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        game::GameSettings::Reset();
    }

    // A world on the test's save (made on first use), its save loaded, nothing built.
    void OpenSave() {
        world.reset();
        world = std::make_unique<testsupport::GameWorld>("mapscene", dir);
        world->KeepDir();  // the save outlives each world; TearDown removes it
        if (dir.empty()) dir = world->dir();
        ASSERT_TRUE(world->LoadSave());
        auto* gc = engine::GameObject::Create("GameController");
        gc->AddComponent<game::GameController>();
    }
    // Builds the map and runs one frame: the map's start-up step.
    void StartMap() {
        map = game::BuildMapFromContent(content, nullptr);
        world->Step();
    }
    void StartGame() {
        OpenSave();
        StartMap();
    }

    game::Region* R(int id) const { return game::RegionsContainer::Instance()->GetRegion(id); }
    game::Connector* S(int id) const { return game::ConnectorsContainer::Instance()->GetConnector(id); }
    game::UserRecord* Player() const { return game::UserDBManager::user->Current(); }

    game::MapContent content;
    std::unique_ptr<testsupport::GameWorld> world;
    std::string dir;
    game::Map* map = nullptr;
};

}  // namespace maptest
