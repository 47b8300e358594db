#pragma once
// The candidate line that follows the finger while a rail is dragged from a station: a
// marker over the station, a leg at a snapped compass direction, the joint at the bend
// and a second leg into the finger, in the station's line colour (dimmed by
// GameSettings::colorMultiplyier) and drawn in the line's PotentialRail band.
#include "engine/component.h"
#include "engine/math.h"
#include "game/network/connector_color.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Connector;

struct RailPartScales {
    float point = 1;  // the scale of the start marker
};

// One piece of the candidate line: the object that places it and its sprite.
class PotentialRailPart {
public:
    PotentialRailPart() = default;
    PotentialRailPart(engine::GameObject* object, engine::SpriteRenderer* sprite) : _object(object), _sprite(sprite) {}

    engine::GameObject* gameObject() const { return _object; }
    engine::GameObject* transform() const { return _object; }
    engine::SpriteRenderer* sprite() const { return _sprite; }

    void Remap(const engine::CloneMap& m);

private:
    engine::GameObject* _object = nullptr;
    engine::SpriteRenderer* _sprite = nullptr;
};

class PotentialRail : public engine::ComponentT<PotentialRail> {
public:
    RailPartScales scales;
    float lineThicknes = 0.2f;
    PotentialRailPart start;        // marker over the source station
    PotentialRailPart startCenter;  // first leg
    PotentialRailPart center;       // joint at the bend
    PotentialRailPart endCenter;    // second leg
    PotentialRailPart end;          // marker at the finger; never drawn during a drag

    // Builds the five parts under this object (a capsule per leg, discs elsewhere).
    void CreateParts();

    // Starts a line from `from`: colour, band and every part shown.
    void Activate(Connector* from);
    // Lays the line from the source station to the finger.
    void Drag(engine::Vec3 toPoint);
    void SetPartsColor(ConnectorColor color);
    void SetPartsSortingOrder(const Connector* source);
    void SetPartsActiveState(bool value);
    void SetCenterLines(engine::Vec3 endPosition);
    // Hides every part.
    void Deactivate();

    Connector* From() const { return _from; }
    // Whether the parts are shown (the start marker stands for them all).
    bool PartsShown() const;

    void RemapReferences(const engine::CloneMap& m) override;

private:
    PotentialRailPart* Parts(size_t i);

    Connector* _from = nullptr;
};

}  // namespace game
