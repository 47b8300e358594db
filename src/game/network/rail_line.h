#pragma once
// The drawn line of a rail: a leg from the start station towards the bend, the bend
// itself and a leg from the end station towards the bend, all in the line colour.
// The legs are thick lines with round ends, each 0.11 short of the bend, so they meet
// in a rounded join; the bend piece is a disc, hidden when the line has no bend.
//
// It is also what the reveal animation works on: the reveal fades it, copies its
// sorting place and colour into its stamps and clips the stamps to its three sprites.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/network/lines_points.h"
#include "game/network/mask_interaction.h"
#include "game/network/rail_part.h"

namespace engine {
class GameObject;
}

namespace game {

class RailLine : public engine::ComponentT<RailLine>, public IMaskInteraction {
public:
    // How much shorter than the distance from its station to the bend each leg is drawn.
    static constexpr float legShortening = 0.11f;

    RailPart start;
    RailPart center;
    RailPart end;
    float lineWidth = 0.24f;  // world units at thickness 1

    // A hidden line template under `parent`: the object with its three parts.
    static RailLine* CreateTemplate(engine::GameObject* parent, const std::string& name = "RailLineTemplate");

    engine::Vec3 startPosition() const;
    engine::Vec3 centerPosition() const;
    engine::Vec3 endPosition() const;
    float Distance() const { return _linesPoints.Magnitude(); }
    const LinesPoints& Points() const { return _linesPoints; }

    void Create(const LinesPoints& linesPoints, engine::Color color);
    void SetColors(engine::Color color);
    // Every part one below `sortingOrder`.
    void SetSortingOrder(int sortingOrder);
    void Activate();

    void SetAlpha(float value) override;
    int SortingLayerName() const override { return start.SortingLayer(); }
    int SortingOrder() const override { return center.SortingOrder(); }
    engine::Color Color() const override { return start.Color(); }
    std::vector<engine::SpriteRenderer*> SpriteRenderers() const override;

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    void LayLeg(RailPart& part, engine::Vec3 station, engine::Vec3 bend);

    LinesPoints _linesPoints;
};

// Holds the rail-line template that every rail copies.
class RailLineReference : public engine::ComponentT<RailLineReference> {
public:
    static RailLineReference* instance;

    RailLine* railLine = nullptr;  // the template

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override { railLine = m.Map(railLine); }
};

}  // namespace game
