/*
 * Shows the player's coins, keys, level and progress in texts and a bar. Start subscribes to the
 * change events and then sends the current values through the same writing code, so the first
 * display and later ones match. After that nothing is polled. The level does not come with the
 * events; it is read from the user record whenever progress changes.
 */
#include "game/ui/player_data_widget.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/coin_converter.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/anim/add_key_animation.h"
#include "game/ui/localized_text.h"

namespace game {

namespace {

void Write(engine::Text* field, const std::string& value) {
    if (!field) return;
    // The value goes through the localized item when it has a text id, because the item composes
    // the whole string and text written past it would be lost at its next update. With an empty id
    // the number is written directly.
    if (auto* item = field->GetComponent<LocalizedText>(); item && !item->stringId.empty()) {
        item->values = {value};
        item->ApplyLocalizedString();
        return;
    }
    field->text = value;
}

}  // namespace

void PlayerDataWidget::Start() {
    // The subscriptions run from Start to OnDestroy with no OnDisable between, so a hidden widget
    // keeps receiving changes and is up to date when shown again.
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(
        this, [this](const Coins& c, const Coins& d, engine::Vec3 p) { OnCoinsChange(c, d, p); });
    GameController::onProgressChange().Remove(this);
    GameController::onProgressChange().Add(this, [this](float p) { OnProgressChange(p); });
    // Keys taken away are shown at once. Both key handlers write the number they receive
    // unchanged, so it has to be the new total and not the difference.
    UserTable::onRemoveKey.Remove(this);
    UserTable::onRemoveKey.Add(this, [this](int k) { OnKeysChange(k); });
    // Gained keys appear when the flying key reaches the display.
    AddKeyAnimation::onKeyAdd().Remove(this);
    AddKeyAnimation::onKeyAdd().Add(this, [this](int k) { OnKeysChange(k); });

    ShowLevel();
    GameController* gc = GameController::Instance();
    // Without a controller or a loaded user the remaining fields keep their layout contents until
    // an event arrives.
    if (!gc || !UserDBManager::user) return;
    // The handler ignores the change and the position; they are passed only to match its
    // signature.
    OnCoinsChange(gc->GetCoins(), Coins(0), gc->savedPosition());
    UpdateKeysCountText(gc->GetKeys());
    if (gc->ExpirienceCounter) OnProgressChange(gc->ExpirienceCounter->GetLevelProgres(gc->GetExp()));
}

void PlayerDataWidget::OnDestroy() {
    GameController::onCoinsChange().Remove(this);
    GameController::onProgressChange().Remove(this);
    UserTable::onRemoveKey.Remove(this);
    AddKeyAnimation::onKeyAdd().Remove(this);
}

void PlayerDataWidget::OnCoinsChange(const Coins& count, const Coins&, engine::Vec3) {
    Write(coinCountText, CoinConverter::Convert(count));
}

void PlayerDataWidget::OnKeysChange(int count) { UpdateKeysCountText(count); }

void PlayerDataWidget::UpdateKeysCountText(int keys) { Write(keyCountText, std::to_string(keys)); }

int PlayerDataWidget::ShownLevel() const {
    if (!UserDBManager::user) return 1;
    // A stored level of 0 is shown as 1, the same as when no user is loaded.
    return std::max(static_cast<int>(UserDBManager::user->Current()->level), 1);
}

void PlayerDataWidget::ShowLevel() {
    if (!UserDBManager::user) return;
    Write(levelText, std::to_string(ShownLevel()));
}

void PlayerDataWidget::OnProgressChange(float progress) {
    int shown = ShownLevel();
    Write(playerLevelText, std::to_string(shown));
    ShowLevel();
    // The comparison is strict: with a maximum of 50, level 49 still has the bar and level 50 has
    // the label.
    bool below = shown < GameSettings::Instance().expirienceEconomics.maxLevel;
    engine::GameObject* bar = expProgressBar ? expProgressBar
                              : expProgressImage ? expProgressImage->gameObject() : nullptr;
    if (bar) bar->SetActive(below);
    if (maxLevelLabel) maxLevelLabel->SetActive(!below);
    // The bar's fill is left alone at the highest level, where the bar is hidden.
    if (below && expProgressImage) expProgressImage->fillAmount = progress;
}

engine::Vec2 PlayerDataWidget::CoinImageScreenPosition() const {
    if (!coinImage) return {};
    if (auto* rect = coinImage->GetComponent<engine::RectTransform>()) return rect->screenPivot();
    return {};
}

engine::Vec3 PlayerDataWidget::CoinImagePosition() const {
    // Without a coin icon this is the screen point (0, 0), which is still converted by the camera.
    engine::Vec2 screen = CoinImageScreenPosition();
    if (engine::Camera* cam = engine::Camera::main()) return cam->ScreenToWorld(screen);
    return {screen.x, screen.y, 0};
}

void PlayerDataWidget::RemapReferences(const engine::CloneMap& map) {
    playerLevelText = map.Map(playerLevelText);
    coinCountText = map.Map(coinCountText);
    keyCountText = map.Map(keyCountText);
    expProgressImage = map.Map(expProgressImage);
    levelText = map.Map(levelText);
    coinImage = map.Map(coinImage);
    expProgressBar = map.Map(expProgressBar);
    maxLevelLabel = map.Map(maxLevelLabel);
}

}  // namespace game
