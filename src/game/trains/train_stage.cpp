/*
 * Passes one colour or drawing order on to a stage's body sprites and, for a copied train, swaps
 * the stage's pointers through the clone map.
 */
#include "game/trains/train_stage.h"

#include "engine/game_object.h"

namespace game {

void TrainStagePoints::Remap(const engine::CloneMap& m) {
    // Bound by reference, so the mapped pointer replaces the list entry itself.
    for (auto*& s : spriteRenderers) s = m.Map(s);
}

engine::Transform& TrainStage::TrainStageTransform() const { return trainStageObject->transform; }

void TrainStage::SetBodyColor(engine::Color color) {
    if (trainSpriteRenderer) trainSpriteRenderer->color = color;
    // Entries of this list must not be null; only the lone lead pointer is tested.
    for (auto* s : carriageSpriteRenderers) s->color = color;
}

void TrainStage::SetBodySortingOrder(int order) {
    if (trainSpriteRenderer) trainSpriteRenderer->sortingOrder = order;
    for (auto* s : carriageSpriteRenderers) s->sortingOrder = order;
    if (rimSpriteRenderer) rimSpriteRenderer->sortingOrder = order;
}

void TrainStage::Remap(const engine::CloneMap& m) {
    trainStageObject = m.Map(trainStageObject);
    trainSpriteRenderer = m.Map(trainSpriteRenderer);
    points.Remap(m);
    for (auto*& s : carriageSpriteRenderers) s = m.Map(s);
    rimSpriteRenderer = m.Map(rimSpriteRenderer);
}

}  // namespace game
