#pragma once
// The purse, keys and level display at the top of the game window. It writes straight
// into the texts and the bar of its layout; any of them may be missing.
//
// A text that carries a LocalizedText with a text id gets the number as the item's
// value ("Lv {0}" shows "Lv 3" and follows the language); a plain text gets the number.
#include "engine/component.h"
#include "engine/math.h"
#include "game/core/coins.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace game {

class PlayerDataWidget : public engine::ComponentT<PlayerDataWidget> {
public:
    engine::Text* playerLevelText = nullptr;  // the level beside the bar
    engine::Text* coinCountText = nullptr;
    engine::Text* keyCountText = nullptr;
    engine::Image* expProgressImage = nullptr;  // the bar; its fill amount is the progress
    engine::Text* levelText = nullptr;          // the level badge
    engine::Image* coinImage = nullptr;         // the coin icon
    // Hidden at the highest level (the bar's object when not set), and what is shown in
    // its place then (may be missing).
    engine::GameObject* expProgressBar = nullptr;
    engine::GameObject* maxLevelLabel = nullptr;

    // Where the coin icon is, in the world under the main camera (on screen when there
    // is no camera); coin animations fly to it.
    engine::Vec3 CoinImagePosition() const;
    engine::Vec2 CoinImageScreenPosition() const;

    void UpdateKeysCountText(int keys);

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnCoinsChange(const Coins& count, const Coins& delta, engine::Vec3 position);
    void OnProgressChange(float progress);
    void OnKeysChange(int count);
    void ShowLevel();
    int ShownLevel() const;
};

}  // namespace game
