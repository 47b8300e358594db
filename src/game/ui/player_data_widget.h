#pragma once
// The purse, keys and level display at the top of the game window. It keeps what it
// shows (texts, bar fill); the window's view draws it.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/coins.h"

namespace game {

class PlayerDataWidget : public engine::ComponentT<PlayerDataWidget> {
public:
    std::string playerLevelText;  // the level next to the bar
    std::string coinCountText;
    std::string keyCountText;
    float expProgressImage = 0;   // fill amount of the level bar, 0..1
    bool expProgressVisible = true;
    std::string levelText;        // the level badge

    // Where the coin icon is in the world; coin animations fly to it. The view sets it.
    engine::Vec3 CoinImagePosition() const { return _coinImagePosition; }
    void SetCoinImagePosition(engine::Vec3 p) { _coinImagePosition = p; }

    void UpdateKeysCountText(int keys);

    void Start() override;
    void OnDestroy() override;

private:
    void OnCoinsChange(const Coins& count, const Coins& delta, engine::Vec3 position);
    void OnProgressChange(float progress);
    void OnKeysChange(int count);
    void ShowLevel();

    engine::Vec3 _coinImagePosition;
};

}  // namespace game
