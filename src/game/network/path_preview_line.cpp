/*
 * Draws one route link as a three-point polyline on a sprite. MakeTemplate builds the hidden
 * original; a copy is then laid out with Create, given its order and shown with Activate. Without
 * a sprite the setters skip drawing and the getters return defaults.
 */
#include "game/network/path_preview_line.h"

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"

namespace game {

std::unique_ptr<engine::GameObject> PathPreviewLine::MakeTemplate(float thickness) {
    auto t = engine::GameObject::CreateTemplate("PreviewLine");
    auto* s = t->AddComponent<engine::SpriteRenderer>();
    s->shape = engine::SpriteShape::Polyline;
    s->lineWidth = thickness;
    t->AddComponent<PathPreviewLine>()->sprite = s;
    t->SetActive(false);
    return t;
}

void PathPreviewLine::Create(const LinesPoints& linesPoints, engine::Color color) {
    _linesPoints = linesPoints;
    engine::GameObject* o = gameObject();
    // The object must move first, because the points below are converted with its transform. The
    // start then becomes the local origin, and x and y of each point are kept.
    o->SetPosition(linesPoints.Start());
    if (!sprite) return;
    const engine::Vec3 a = o->InverseTransformPoint(linesPoints.Start());
    const engine::Vec3 b = o->InverseTransformPoint(linesPoints.Center());
    const engine::Vec3 c = o->InverseTransformPoint(linesPoints.End());
    sprite->points = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    sprite->closed = false;
    sprite->color = color;
}

void PathPreviewLine::SetSortingOrder(int sortingOrder) {
    if (sprite) sprite->sortingOrder = sortingOrder - 1;
}

void PathPreviewLine::Activate() { gameObject()->SetActive(true); }

engine::Color PathPreviewLine::Color() const { return sprite ? sprite->color : engine::Color{}; }

int PathPreviewLine::SortingOrder() const { return sprite ? sprite->sortingOrder : 0; }

}  // namespace game
