#pragma once
// One of the three pieces of a drawn rail (station leg, bend, station leg): the object
// that places it and its sprite.
#include "engine/math.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
class GameObject;
}

namespace game {

struct RailPart {
    engine::GameObject* partParent = nullptr;
    engine::SpriteRenderer* partSprite = nullptr;
    float thickness = 1;  // times the line's width

    int SortingLayer() const { return partSprite ? partSprite->sortingLayer : 0; }
    void SetSortingLayer(int layer) {
        if (partSprite) partSprite->sortingLayer = layer;
    }
    int SortingOrder() const { return partSprite ? partSprite->sortingOrder : 0; }
    void SetSortingOrder(int order) {
        if (partSprite) partSprite->sortingOrder = order;
    }
    engine::Color Color() const { return partSprite ? partSprite->color : engine::Color(); }
    void SetColor(engine::Color color) {
        if (partSprite) partSprite->color = color;
    }
    engine::MaskInteraction MaskInteraction() const {
        return partSprite ? partSprite->maskInteraction : engine::MaskInteraction::None;
    }
    void SetMaskInteraction(engine::MaskInteraction value) {
        if (partSprite) partSprite->maskInteraction = value;
    }
};

}  // namespace game
