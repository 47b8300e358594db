/*
 * Turns map content into a tree of scene objects in two passes. The first creates the areas,
 * regions and stations and enters each in an id container and a local lookup table. The second
 * links neighbours through those tables, since an entry may name one that comes later in the
 * content. Nothing is opened or closed here; that is left to the map's own start-up.
 */
#include "game/map/map_builder.h"

#include <unordered_map>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/visual_station.h"

namespace game {

namespace {

// Half the smallest station spacing the map allows, so touch areas never overlap.
constexpr float kStationTouchRadius = 0.25f;

// The kind picks the logic component and the visual setting picks the drawn one, independently, so
// a Station may carry the small visual and a Point the big one.
Connector* MakeStation(const StationContent& s, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(s.name.empty() ? "Station " + std::to_string(s.id) : s.name, parent);
    go->transform.localPosition = {s.position, 0};
    // The casts give both branches the common type that the conditional expression needs.
    Connector* c = s.kind == StationKind::Point ? static_cast<Connector*>(go->AddComponent<Point>())
                                                : static_cast<Connector*>(go->AddComponent<Station>());
    c->color = s.color;
    // Presses, drags and the finger's trigger find the station through this area.
    go->AddComponent<engine::CircleCollider2D>()->radius = kStationTouchRadius;
    auto* visual = engine::GameObject::Create("Visual", go);
    if (s.visual == StationVisual::Big) c->visualStation = visual->AddComponent<VisualBigStation>(s.visualIndex);
    else c->visualStation = visual->AddComponent<PointVisualStation>(s.visualIndex);
    return c;
}

}  // namespace

Map* BuildMapFromContent(const MapContent& content, engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("Map", parent);
    auto* map = root->AddComponent<Map>();
    auto* regionIds = root->AddComponent<RegionsContainer>();
    auto* stationIds = root->AddComponent<ConnectorsContainer>();

    std::unordered_map<int, Region*> regions;
    std::unordered_map<int, Connector*> stations;

    for (const AreaContent& ac : content.areas) {
        auto* areaObject = engine::GameObject::Create(MapAreaName(ac.name), root);
        auto* area = areaObject->AddComponent<Area>();
        area->name = ac.name;
        // Center() falls back to the middle of the outline, which is why hasAreaCenter is set even
        // when the content names no centre.
        area->areaCenter = {ac.Center(), 0};
        area->hasAreaCenter = true;
        map->areas.push_back(area);

        for (const RegionContent& rc : ac.regions) {
            auto* regionObject =
                engine::GameObject::Create(rc.name.empty() ? "Region " + std::to_string(rc.id) : rc.name, areaObject);
            auto* region = regionObject->AddComponent<Region>();
            region->meshRenderer.polygon = rc.polygon;
            region->propsParent = engine::GameObject::Create("Props", regionObject);
            region->pointsParent = engine::GameObject::Create("Points", regionObject);
            region->lock = engine::GameObject::Create("Lock", regionObject);
            region->lock->transform.localPosition = {rc.lockPosition, 0};
            regionIds->regionIDs.push_back({region, rc.id});
            // emplace keeps the first region of a repeated id, while regionIDs receives both; the
            // second pass then adds the links of both entries to that first region.
            regions.emplace(rc.id, region);
            // firstRegion is matched by id, so it stays unset here if no region of this area
            // carries that id.
            if (rc.id == ac.firstRegion) area->firstRegion = region;

            for (const StationContent& sc : rc.stations) {
                Connector* c = MakeStation(sc, region->pointsParent);
                stationIds->connectorIDs.push_back({c, sc.id});
                stations.emplace(sc.id, c);
            }
        }
    }

    // Links by id, once every object exists.
    for (const AreaContent& ac : content.areas)
        for (const RegionContent& rc : ac.regions) {
            // at() cannot throw here, as the first pass entered every id of the same content.
            Region* region = regions.at(rc.id);
            for (int near : rc.nearRegions) {
                auto it = regions.find(near);
                // An unknown id is logged and dropped, and the rest of the map is still built. A
                // link is added only to the region that lists it, so a two-way link must be listed
                // on both sides.
                if (it == regions.end()) engine::Log::Warning("Region " + std::to_string(rc.id) +
                                                              " lists unknown near region " + std::to_string(near));
                else region->nearRegions.push_back(it->second);
            }
            for (const StationContent& sc : rc.stations) {
                Connector* c = stations.at(sc.id);
                // A coefficient of 0 is stored as 1, while others pass unchanged: 0, 0.5 and 2
                // become 1, 0.5 and 2. These links are one-way too.
                for (const NeighbourContent& n : sc.neighbours) {
                    auto it = stations.find(n.id);
                    if (it == stations.end()) engine::Log::Warning("Station " + std::to_string(sc.id) +
                                                                   " lists unknown neighbour " + std::to_string(n.id));
                    else c->nearConnectors.push_back({it->second, n.coefficient == 0 ? 1.f : n.coefficient});
                }
            }
        }
    return map;
}

}  // namespace game
