#pragma once
// Pops up a coin over the map wherever the purse grows (a train's trip pays at the
// station it left; offline income at the map's origin). The coins are kept in a list
// that starts with StartCapacity pictures and grows only when every coin is in flight.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/coins.h"

namespace engine {
class Camera;
class GameObject;
}

namespace game {

class FlyCoin;

class FlyCoinsWidget : public engine::ComponentT<FlyCoinsWidget> {
public:
    static constexpr int StartCapacity = 20;

    FlyCoinsWidget() = default;
    // A copy shares the coin picture and makes its own coins.
    FlyCoinsWidget(const FlyCoinsWidget& o) : ComponentT(o), coinTemplate(o.coinTemplate) {}

    // The flying-coin picture: an object outside the scene carrying a FlyCoin.
    std::shared_ptr<engine::GameObject> coinTemplate;

    const std::vector<FlyCoin*>& FlyCoinList() const { return _flyCoinList; }
    int Index() const { return _index; }

    void Start() override;
    void OnDestroy() override;
    void OnCoinsChange(const Coins& count, const Coins& delta, engine::Vec3 position);
    // One more hidden coin under the widget; null without a picture.
    FlyCoin* AddItem();

private:
    std::vector<FlyCoin*> _flyCoinList;
    int _index = -1;
    engine::Camera* _camera = nullptr;
};

// The widget under `uiParent` (a screen canvas or an object in one), filling it and
// letting every touch through, with its coin picture.
FlyCoinsWidget* BuildFlyCoinsWidget(engine::GameObject* uiParent);

}  // namespace game
