#include "game/ui/player_data_widget.h"

#include <algorithm>

#include "game/core/coin_converter.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"

namespace game {

void PlayerDataWidget::Start() {
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(
        this, [this](const Coins& c, const Coins& d, engine::Vec3 p) { OnCoinsChange(c, d, p); });
    GameController::onProgressChange().Remove(this);
    GameController::onProgressChange().Add(this, [this](float p) { OnProgressChange(p); });
    UserTable::onRemoveKey.Remove(this);
    UserTable::onRemoveKey.Add(this, [this](int k) { OnKeysChange(k); });
    // Gained keys appear when the flying key reaches the display (added with that animation).

    ShowLevel();
    GameController* gc = GameController::Instance();
    if (!gc || !UserDBManager::user) return;
    OnCoinsChange(gc->GetCoins(), Coins(0), gc->savedPosition());
    UpdateKeysCountText(gc->GetKeys());
    if (gc->ExpirienceCounter) OnProgressChange(gc->ExpirienceCounter->GetLevelProgres(gc->GetExp()));
}

void PlayerDataWidget::OnDestroy() {
    GameController::onCoinsChange().Remove(this);
    GameController::onProgressChange().Remove(this);
    UserTable::onRemoveKey.Remove(this);
}

void PlayerDataWidget::OnCoinsChange(const Coins& count, const Coins&, engine::Vec3) {
    coinCountText = CoinConverter::Convert(count);
}

void PlayerDataWidget::OnKeysChange(int count) { UpdateKeysCountText(count); }

void PlayerDataWidget::UpdateKeysCountText(int keys) { keyCountText = std::to_string(keys); }

void PlayerDataWidget::ShowLevel() {
    if (!UserDBManager::user) return;
    int shown = std::max(static_cast<int>(UserDBManager::user->Current()->level), 1);
    levelText = std::to_string(shown);
    playerLevelText = levelText;
}

void PlayerDataWidget::OnProgressChange(float progress) {
    ShowLevel();
    int shown = std::max(static_cast<int>(UserDBManager::user->Current()->level), 1);
    if (shown < GameSettings::Instance().expirienceEconomics.maxLevel) {
        expProgressVisible = true;
        expProgressImage = progress;
    } else {
        expProgressVisible = false;
    }
}

}  // namespace game
