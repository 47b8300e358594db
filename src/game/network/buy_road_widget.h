#pragma once
// The price tag of a dragged route: the total price of the rails the route still lacks,
// over the route's last station. It shows at a glance whether the purse covers the
// price (the text's colour and an icon) and follows every change of the purse while it
// is shown. The release of the drag reads `confirm` and `price`.
#include "engine/component.h"
#include "engine/math.h"
#include "game/core/coins.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BuyRoadWidget : public engine::ComponentT<BuyRoadWidget> {
public:
    // The player's coins cover `price`.
    static inline bool confirm = false;
    // The total shown.
    static inline Coins price;

    engine::Color confirmColor = engine::Color::Hex(0x1E7A46);
    engine::Color rejectColor = engine::Color::Hex(0xC62828);
    engine::GameObject* confirmObject = nullptr;  // shown when affordable
    engine::GameObject* rejectObject = nullptr;   // shown when not
    engine::Text* priceText = nullptr;
    engine::GameObject* tag = nullptr;  // the panel kept over the station (this object when unset)

    // Puts the tag over a map point (the route's last station).
    void SetPosition(engine::Vec3 world);
    engine::Vec3 Position() const { return _position; }

    // Shows `cost` against the purse and starts following the purse.
    void Init(const Coins& cost, const Coins& coinsCount);
    void UpdateState();
    void OnCoinsChange(const Coins& count, const Coins& delta, engine::Vec3 position);
    void Hide();
    bool IsShown() const;

    const Coins& CoinsCount() const { return _coinsCount; }
    engine::Vec3 StartPosition() const { return _startPosition; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    engine::GameObject* Tag() const;

    Coins _coinsCount;
    engine::Vec3 _startPosition;
    engine::Vec3 _position;
};

// Builds the tag (a rounded panel with a tick or a cross and the price) inside `place`,
// a UI object of the game window, and returns it hidden.
BuyRoadWidget* BuildBuyRoadWidget(engine::GameObject* place);

}  // namespace game
