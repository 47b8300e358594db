#pragma once
// The purchase button at the centre of an area that is not bought. It costs keys and is
// pressable exactly while the player holds enough of them.
#include <vector>

#include "engine/component.h"
#include "engine/world/renderer2d.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Area;
class MapPartsWidget;

class BuyMapPartButton : public engine::ComponentT<BuyMapPartButton> {
public:
    engine::Text* costText = nullptr;
    engine::Button* button = nullptr;
    engine::Material grayMat = engine::Material::Grey;
    engine::Image* coinImage = nullptr;  // the key icon (its bow)
    std::vector<engine::Image*> keyParts;  // the rest of the key, greyed with it
    engine::Image* keyHole = nullptr;      // shows the pill through the key: tinted with it
    engine::GameObject* icon = nullptr;    // the key, laid out with the price as one centred row

    // Offers `area` at its key price; follows the player's keys until destroyed.
    void Init(Area* area, MapPartsWidget* mapPartsWidget);
    void OnKeyChange(int keyCount);
    // Pressable exactly when `state`; the key icon is greyed otherwise (the pill takes
    // the button's opaque greyed tint).
    void SetState(bool state);
    // The press: buys the area with keys; the button goes once the area is bought.
    void OnUnlockButtonClicked();

    Area* area() const { return _area; }
    int Cost() const { return _cost; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    // The key and the price as one row centred in the pill.
    void LayOut();

    MapPartsWidget* _mapPartsWidget = nullptr;
    int _cost = 0;
    Area* _area = nullptr;
};

}  // namespace game
