#pragma once
// The look of a train at one stage: a sub-object holding its carriages and passenger
// dots. The body sprite is tinted with the line colour and ordered with the train; the
// further carriages of longer trains follow the body. A light rim under the carriages
// keeps its own colour and takes the body's order (it is drawn first, so it stays under).
#include <vector>

#include "engine/world/sprite_renderer.h"

namespace engine {
class GameObject;
struct Transform;
class CloneMap;
}  // namespace engine

namespace game {

// The passenger dots of one stage.
struct TrainStagePoints {
    std::vector<engine::SpriteRenderer*> spriteRenderers;

    // The order of the first dot (0 when there is none); setting it sets every dot.
    int SortingOrder() const { return spriteRenderers.empty() ? 0 : spriteRenderers.front()->sortingOrder; }
    void SetSortingOrder(int order) {
        for (auto* s : spriteRenderers) s->sortingOrder = order;
    }
    void Remap(const engine::CloneMap& m);
};

struct TrainStage {
    engine::GameObject* trainStageObject = nullptr;       // shown, hidden and scaled
    engine::SpriteRenderer* trainSpriteRenderer = nullptr;  // the lead carriage: tint and order
    TrainStagePoints points;
    // The carriages behind the lead one; they take the body's colour and order.
    std::vector<engine::SpriteRenderer*> carriageSpriteRenderers;
    engine::SpriteRenderer* rimSpriteRenderer = nullptr;  // the light edge around the train

    engine::GameObject* TrainStageObject() const { return trainStageObject; }
    engine::Transform& TrainStageTransform() const;
    engine::SpriteRenderer* TrainSpriteRenderer() const { return trainSpriteRenderer; }
    int PointsSortingOrder() const { return points.SortingOrder(); }
    void SetPointsSortingOrder(int order) { points.SetSortingOrder(order); }

    void SetBodyColor(engine::Color color);
    void SetBodySortingOrder(int order);
    void Remap(const engine::CloneMap& m);
};

}  // namespace game
