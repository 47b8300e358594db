#pragma once
// How a station is drawn: a disc in its line colour (the visual's background, in the
// StationBackground band) under a white face (the Station band), so a station reads as
// a white disc with a coloured ring. A normal station's face grows with its stage, a
// hub (big visual) is larger with a heavier ring. The face carries the line's number,
// so lines can be told apart without relying on colour.
//
// The view sits on the station's visual object and follows the visual's plain state
// (background colour and order, the station sprite's scale and order) after all
// movement of each frame; it only copies values, nothing is rebuilt unless a size
// changes.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/network/connector_color.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Connector;
class MapView;
class VisualStation;
class PointVisualStation;

// The number of a line (its colour index, 1 to 10) as strokes in a box one unit high,
// centred on the origin.
const std::vector<std::vector<engine::Vec2>>& LineMarkStrokes(ConnectorColor color);

struct StationLook {
    float backgroundSize = 0.5f;   // diameter of a normal station, map units
    float bigFactor = 1.4f;        // a hub's diameter against a normal one
    float faceBase = 0.45f;        // face diameter / background at scale 0 ...
    float bigFace = 0.6f;          // ... and a hub's face / background
    float markHeight = 0.62f;      // the number's height / the stage-1 face
    float markStroke = 0.17f;      // stroke width / the number's height
    float markShade = 0.72f;       // the number in the line colour, darkened for contrast
    engine::Color face = engine::Color::Hex(0xFFFFFF);
};

class StationView : public engine::ComponentT<StationView> {
public:
    Connector* connector = nullptr;
    VisualStation* visual = nullptr;
    const MapView* mapView = nullptr;  // hides the number when zoomed far out; may be null
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* face = nullptr;
    engine::GameObject* mark = nullptr;
    std::vector<engine::SpriteRenderer*> markStrokes;
    StationLook look;

    // Makes the renderers under the visual's object.
    void Build(Connector* station, VisualStation* stationVisual, const StationLook& stationLook = {});
    bool IsBig() const { return _big; }
    // The face's diameter now, map units.
    float FaceSize() const;
    // Copies the visual's state onto the renderers.
    void Sync();

    void LateUpdate() override { Sync(); }
    void RemapReferences(const engine::CloneMap& m) override;

private:
    PointVisualStation* _point = nullptr;
    bool _big = false;
    float _backgroundSize = 0.5f;
    engine::Color _markFor{-1, -1, -1, -1};
};

}  // namespace game
