/*
 * Sells a region for coins, or gives it away at a cost of zero, from a button that is used again
 * for other regions. Init binds region, price and widget and follows the purse until ResetButton
 * or OnDestroy; the language subscription instead lasts from OnEnable to OnDisable. A press pays
 * through GameController and then lets OpenRegionWidget open the region. A shared list of enabled
 * buttons lets IsDrawnOnLockOf answer for the whole map.
 */
#include "game/map/buy_region_button.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/coin_converter.h"
#include "game/core/game_controller.h"
#include "game/localization/locale_service.h"
#include "game/map/map_anchor.h"
#include "game/map/open_region_widget.h"
#include "game/map/region.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {
Coins PlayerCoins() {
    // An empty purse stands in for a missing user record, so a free offer stays pressable and a
    // priced one does not.
    if (!UserDBManager::user) return Coins(0);
    return UserDBManager::user->Current()->coinsCount;
}
}  // namespace

std::string BuyRegionButton::FreeText() { return LocaleService::Instance().GetString("free"); }

void BuyRegionButton::Init(Region* newRegion, const Coins& cost, OpenRegionWidget* openRegionWidget) {
    region = newRegion;
    _cost = cost;
    _openRegionWidget = openRegionWidget;
    SetFreeLanguageText();
    // Compares with the purse as it is now, because onCoinsChange only reports later changes.
    SetState(PlayerCoins() >= _cost);
    if (auto* anchor = GetComponent<MapAnchor>(); anchor && region) anchor->SetWorldPosition(region->LockPosition());
    gameObject()->SetActive(true);

    // A pooled button passes through Init many times; removing first leaves one subscription, and
    // so one reaction per change or press.
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(this, [this](const Coins& total, const Coins&, engine::Vec3) {
        OnCoinsChange(total);
    });
    if (button) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { OnUnlockButtonClicked(); });
    }
}

void BuyRegionButton::SetFreeLanguageText() {
    if (!costText) return;
    // Runs again on a language change. The row is laid out afterwards because the new text may
    // have another width.
    costText->text = IsFree() ? FreeText() : CoinConverter::Convert(_cost);
    LayOut();
}

void BuyRegionButton::LayOut() {
    ui::CentreIconAndTextInRow(GetComponent<engine::RectTransform>(), icon, costText, 0.12f);
}

void BuyRegionButton::SetState(bool state) {
    if (button) button->interactable = state;
    if (coinImage) coinImage->material = state ? engine::Material::Default : grayMat;
}

void BuyRegionButton::OnCoinsChange(const Coins& coins) { SetState(coins >= _cost); }

void BuyRegionButton::OnUnlockButtonClicked() {
    // A region that is gone or already open is never paid for again.
    if (!region || region->IsOpen()) {
        engine::Log::Warning("Buy region button pressed for a region that cannot be opened: " +
                             (region ? region->gameObject()->name : std::string("none")));
        return;
    }
    // The price is taken before the region opens, so a refused payment ends the press with nothing
    // changed.
    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Error("GameController is null");
        return;
    }
    // A negative price would pay the player for the region.
    if (_cost.Sign() < 0 || !gc->TryRemoveCoins(_cost)) return;
    ShowVisuals();
}

// Despite its name, this step passes the paid region on to be opened; it draws nothing itself.
void BuyRegionButton::ShowVisuals() {
    // The opening sound and effect belong to the audio and effects layer, which plays
    // them for every opened region; the widget opens the region.
    if (_openRegionWidget) _openRegionWidget->UnlockRegion(this, IsFree());
    else engine::Log::Error("Buy region button without its widget");
}

void BuyRegionButton::ResetButton() {
    GameController::onCoinsChange().Remove(this);
    if (button) button->onClick.Remove(this);
}

namespace {
// The buttons on the map now; each leaves when it is hidden or destroyed.
std::vector<const BuyRegionButton*>& ShownButtons() {
    static std::vector<const BuyRegionButton*> shown;
    return shown;
}
void Forget(const BuyRegionButton* button) {
    auto& shown = ShownButtons();
    // Does nothing for a button that is not listed, so OnDisable and OnDestroy may both call it.
    shown.erase(std::remove(shown.begin(), shown.end(), button), shown.end());
}
}  // namespace

bool BuyRegionButton::IsDrawnOnLockOf(const Region* of) {
    // A button without a region has a null region too, so a null argument must not reach the
    // comparison.
    if (!of) return false;
    for (const BuyRegionButton* b : ShownButtons()) {
        if (b->region != of) continue;
        const auto* anchor = b->GetComponent<MapAnchor>();
        // Without a MapAnchor there is no zoom fading, so an enabled button counts as drawn. With
        // one, an alpha of 0 means hidden, and the search goes on to other buttons of the same
        // region.
        if (!anchor || anchor->zoomAlpha() > 0) return true;
    }
    return false;
}

void BuyRegionButton::OnEnable() {
    // Keeps the button in the list once, even if it is enabled again.
    Forget(this);
    ShownButtons().push_back(this);
    LocaleService::Instance().onLanguageChanged.Remove(this);
    LocaleService::Instance().onLanguageChanged.Add(this, [this] { SetFreeLanguageText(); });
}

void BuyRegionButton::OnDisable() {
    // The purse subscription stays, so a hidden button keeps its state up to date until
    // ResetButton or OnDestroy.
    Forget(this);
    if (LocaleService::HasInstance()) LocaleService::Instance().onLanguageChanged.Remove(this);
}

void BuyRegionButton::OnDestroy() {
    Forget(this);
    GameController::onCoinsChange().Remove(this);
    if (LocaleService::HasInstance()) LocaleService::Instance().onLanguageChanged.Remove(this);
}

void BuyRegionButton::RemapReferences(const engine::CloneMap& m) {
    costText = m.Map(costText);
    button = m.Map(button);
    coinImage = m.Map(coinImage);
    icon = m.Map(icon);
}

}  // namespace game
