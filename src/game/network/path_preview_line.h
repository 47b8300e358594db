#pragma once
// One link of a previewed route: a metro-style line (start, bend, end) drawn as a thick
// polyline in one colour. The object sits at the line's start; the polyline's points
// are kept relative to it.
#include "engine/component.h"
#include "engine/math.h"
#include "game/network/lines_points.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PathPreviewLine : public engine::ComponentT<PathPreviewLine> {
public:
    static constexpr float defaultThickness = 0.22f;

    engine::SpriteRenderer* sprite = nullptr;  // the polyline, on this object or a child

    // A template for preview lines: an inactive object outside the scene.
    static std::unique_ptr<engine::GameObject> MakeTemplate(float thickness = defaultThickness);

    // Lays the line along the points in the colour.
    void Create(const LinesPoints& linesPoints, engine::Color color);
    // Draws the line at `sortingOrder` - 1, just as a rail line does.
    void SetSortingOrder(int sortingOrder);
    void Activate();

    const LinesPoints& Points() const { return _linesPoints; }
    engine::Color Color() const;
    int SortingOrder() const;

    void RemapReferences(const engine::CloneMap& m) override { sprite = m.Map(sprite); }

private:
    LinesPoints _linesPoints;
};

}  // namespace game
