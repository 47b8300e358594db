#pragma once
// What the player sees of the map, drawn with the engine's renderers from the map
// objects' own state. The map objects keep their looks as plain data (a region's state,
// material and drawing order, which of its children are shown; an area's state); the
// views here own the renderers and follow that data, rebuilding nothing per frame: a
// surface's outline is triangulated once, and only colours and orders follow a change.
//
//   Map                 MapView (zoom-dependent detail of the stations)
//     <area>            AreaView: children "Shore" (bands just outside the coast),
//                       "Land" (the outline filled where regions leave gaps), "Coast"
//       <region>        RegionView: child "Surface" (the region's polygon), "Border"
//         Lock          lock icon below it (shown while the region is locked)
//
// Layers: the land lies on kLandLayer, the region surfaces, borders, shore, coast and
// locks on kRegionLayer, and the network (stations, rails, trains) on the default layer 0, where
// the colour bands of SortingOrderCalculator order it.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/game_settings.h"
#include "game/map/region.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Area;
class Map;
struct MapContent;

constexpr int kLandLayer = -2;
constexpr int kRegionLayer = -1;

// Orders within kRegionLayer above every surface state (surfaces use the settings'
// orders, 0 and 1 by default).
constexpr int kRegionBorderOrder = 4;
constexpr int kShoreOrder = 3;
constexpr int kCoastOrder = 5;
constexpr int kLockOrder = 6;

// The colours of the map.
struct MapPalette {
    engine::Color water = engine::Color::Hex(0xCFE3EE);
    engine::Color shore = engine::Color::Hex(0xBBD5E3);   // a soft band around the land
    engine::Color coast = engine::Color::Hex(0x9DB9C9);   // the land's outline
    // Light warm greys, one per area (by AreaName value).
    engine::Color land[kAreaCount] = {engine::Color::Hex(0xEDE7DD), engine::Color::Hex(0xE8E1D4),
                                      engine::Color::Hex(0xEAE5DA), engine::Color::Hex(0xE5DFD3),
                                      engine::Color::Hex(0xE9E3D7)};
    // An open region: its area's land lifted this far toward white.
    float openLift = 0.6f;
    // The land of an area that is not bought yet is darkened by this factor.
    float closedLand = 0.86f;
    // How strongly a surface material's tint and grey-out show (1: fully), so that
    // muted land stays a warm grey instead of turning dark.
    float materialStrength = 0.6f;
    engine::Color border = engine::Color::Hex(0xC8BEAD);
    engine::Color lockDisc = engine::Color::Hex(0xFFFFFF);
    engine::Color lockBody = engine::Color::Hex(0x6B665E);
    engine::Color lockHole = engine::Color::Hex(0xFFFFFF);

    engine::Color Land(AreaName area) const;
};
const MapPalette& DefaultMapPalette();

// The colour a surface of `base` shows through a material: tinted, greyed when the
// material says so, both at `strength` (0: the base unchanged, 1: fully).
engine::Color ApplyMaterialRef(const MaterialRef& material, engine::Color base, float strength = 1);

// An area's land: its outline filled below every region, dimmer while not bought.
class AreaView : public engine::ComponentT<AreaView> {
public:
    Area* area = nullptr;
    engine::MeshRenderer* land = nullptr;
    engine::Color openColor;
    engine::Color closedColor;

    // Makes the land, shore and coast from the outline (map coordinates); the shore
    // leaves out the stretches that border one of `otherOutlines`.
    void Build(const std::vector<engine::Vec2>& outline, const MapPalette& palette,
               const std::vector<std::vector<engine::Vec2>>& otherOutlines = {});
    // Shows the area's current state.
    void Sync();
    bool shownOpen() const { return _shownOpen; }

    void Start() override { Sync(); }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    bool _shownOpen = false;
    bool _synced = false;
};

// A region's surface and border, following the region's state, material and order,
// and its lock icon (under the region's lock object, so it shows exactly when the lock
// does).
class RegionView : public engine::ComponentT<RegionView> {
public:
    Region* region = nullptr;
    engine::MeshRenderer* surface = nullptr;
    engine::SpriteRenderer* border = nullptr;
    // The padlock; it steps aside while a purchase button is drawn on it at all, so a
    // button fading in or out never shows the lock through itself.
    engine::GameObject* lockIcon = nullptr;
    engine::Color landColor;      // the land of the region's area
    engine::Color openColor;      // land lifted toward white
    float materialStrength = 1;   // see MapPalette::materialStrength

    void Build(const MapPalette& palette, AreaName area);
    // Shows the region's current look.
    void Sync();
    // The colour the surface shows for a state (material applied).
    engine::Color SurfaceColor(RegionState state) const;

    void Start() override { Sync(); }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    RegionState _shown = RegionState::AreaLocked;
    int _shownOrder = 0;
    bool _synced = false;
};

// A padlock drawn under `parent` (centred on it): a white disc with a dark shackle and
// body.
engine::GameObject* BuildLockIcon(engine::GameObject* parent, const MapPalette& palette);

// On the map's root: switches the stations' line marks off when the camera is zoomed
// out so far that they would be specks.
class MapView : public engine::ComponentT<MapView> {
public:
    // Marks show from this many screen pixels per map unit.
    float marksFromPixelsPerUnit = 48;

    bool MarksShown() const { return _marksShown; }
    void LateUpdate() override;

private:
    bool _marksShown = true;
};

// Gives every object of a built map its view: land per area (outlines from `content`),
// surfaces, borders and locks per region, a StationView per station. Call once, right
// after BuildMapFromContent and before the map's first frame.
MapView* AttachMapViews(Map* map, const MapContent& content, const MapPalette& palette = DefaultMapPalette());

}  // namespace game
