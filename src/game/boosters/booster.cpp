/*
 * Runs one upgrade card, which holds a price and an effect and raises both when the player pays
 * coins or earns a video reward. Start takes the defaults from the settings, lets a saved row
 * replace them, and from then on coin changes re-check whether the card can be bought. A press in
 * the Active state takes the coins first, then counts the use, announces it and raises the level,
 * which also saves the new values. The Ad state stands apart: coin changes leave it alone, and a
 * press there asks for a video instead.
 */
#include "game/boosters/booster.h"

#include <cstdio>
#include <limits>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/coin_converter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/ads_manager.h"

namespace game {
namespace {

// The live, started booster with this save index, if any. A video's reward may arrive
// after the booster that asked for it is gone.
Booster* FindBooster(int saveIndex) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (Booster* b : e->FindObjectsOfType<Booster>(true))
        if (b->saveIndex == saveIndex && !b->destroyed() && !b->gameObject()->destroyed()) return b;
    return nullptr;
}

// The card's parts are optional, so a missing one is passed over.
void Tint(engine::Graphic* g, engine::Color c) {
    if (g) g->color = c;
}

// A picture and the pictures drawn on it (a coin's rim, an icon's glyph).
void Grey(engine::Image* image, bool grey, engine::Material material) {
    if (!image) return;
    for (engine::Image* part : image->gameObject()->GetComponentsInChildren<engine::Image>(true))
        part->material = grey ? material : engine::Material::Default;
}

}  // namespace

const char* BoosterTypeName(BoosterData::BoosterType type) {
    switch (type) {
        case BoosterData::BoosterType::experience: return "experience";
        case BoosterData::BoosterType::money: return "money";
        case BoosterData::BoosterType::speed: return "speed";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    return "experience";
}

const char* BoosterStateName(BoosterState state) {
    switch (state) {
        case BoosterState::Active: return "Active";
        case BoosterState::Deactive: return "Deactive";
        case BoosterState::Ad: return "Ad";
    }
    return "Deactive";
}

// One event serves all boosters, and its argument tells which was pressed. Being a local static,
// it is made on first use, so subscribers need not care about static initialisation order.
engine::Event<Booster*>& Booster::onBoosterPress() {
    static engine::Event<Booster*> e;
    return e;
}

engine::Event<const std::string&, int>& Booster::onBoosterBought() {
    static engine::Event<const std::string&, int> e;
    return e;
}

void Booster::Start() {
    SetDefaulParametres();
    // Removing first keeps a repeated Start from leaving two subscriptions.
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(this, [this](const Coins&, const Coins&, engine::Vec3) { CheckForActivate(); });
    // Must be set before UpdateParametres, whose CheckForActivate does nothing on a booster that
    // has not started.
    _started = true;
    UpdateParametres();
}

// The handler captures `this`, so it must be gone before the booster is.
void Booster::OnDestroy() { GameController::onCoinsChange().Remove(this); }

void Booster::SetDefaulParametres() {
    const GameSettings& s = GameSettings::Instance();
    _cost = Coins(s.boosterStartCost);
    _effect = static_cast<float>(s.boosterStartEffect);
}

void Booster::UpdateParametres() {
    // Loading comes first, because the steps after it work from `_effect` and `_cost`.
    LoadData();
    BoosterEffect();
    UpdateTMP();
    CheckForActivate();
}

void Booster::LoadData() {
    if (!UserDBManager::userBoosters) {
        engine::Log::Error("Booster table is not loaded");
        return;
    }
    // Without a saved row the current values stay, which on Start are the defaults.
    if (auto info = UserDBManager::userBoosters->LoadBooster(saveIndex)) {
        _effect = info->effect;
        _cost = info->cost;
    }
}

void Booster::SaveData() {
    if (!UserDBManager::userBoosters) {
        engine::Log::Error("Booster table is not loaded");
        return;
    }
    UserDBManager::userBoosters->SaveBooster(saveIndex, BoosterInfo{_effect, _cost});
}

bool Booster::IsPossibleForBuy() const {
    GameController* gc = GameController::Instance();
    if (!gc || !UserDBManager::user) return false;
    // A balance equal to the price is enough.
    return gc->GetCoins() >= _cost;
}

void Booster::CheckForActivate() {
    // In the Ad state the card keeps its look and its button whatever the balance is.
    if (_state == BoosterState::Ad || !_started) return;
    if (IsPossibleForBuy()) Activate();
    else Deactivate();
}

// Greyness and colour set are separate arguments because the ad look uses its own colours without
// being greyed.
void Booster::SetLook(bool grey, BoosterState colors) {
    auto pick = [colors](const StateColorsPack& p) {
        return colors == BoosterState::Active ? p.activeColor
                                              : colors == BoosterState::Deactive ? p.deactiveColor : p.adColor;
    };
    // The background alone: the rest of the card lies on it.
    if (background) background->material = grey ? grayUI : engine::Material::Default;
    Grey(icon, grey, grayUI);
    Grey(coin, grey, grayUI);
    Tint(tmpName, pick(nameColors));
    Tint(circle, pick(circleColors));
    Tint(tmpEffect, pick(effectColors));
    Tint(tmpCost, pick(costColors));
}

void Booster::Activate() {
    _state = BoosterState::Active;
    SetLook(false, BoosterState::Active);
    if (button) button->interactable = true;
}

void Booster::Deactivate() {
    _state = BoosterState::Deactive;
    SetLook(true, BoosterState::Deactive);
    if (button) button->interactable = false;
}

// Restores the tints and swaps the ad panel for the price, but leaves `_state`, the materials and
// the button untouched.
void Booster::SetDefaulVisual() {
    Tint(background, defaulBackground);
    Tint(tmpName, nameColors.activeColor);
    Tint(circle, circleColors.activeColor);
    Tint(tmpEffect, effectColors.activeColor);
    Tint(tmpCost, costColors.activeColor);
    if (cost) cost->SetActive(true);
    if (ad) ad->SetActive(false);
}

void Booster::SetAdVisual() {
    SetLook(false, BoosterState::Ad);
    // SetLook changes the background's material but not its colour, so the ad colour is set here.
    Tint(background, adBackground);
    if (cost) cost->SetActive(false);
    if (ad) ad->SetActive(true);
    if (button) button->interactable = true;
}

std::string Booster::EffectText(float percent) {
    char buf[32];
    // Seven significant digits hide float rounding: 1.1f is stored as about 1.10000002 and prints
    // as 1.1. With a comma as separator, 12.5 becomes "12,5%".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(percent));
    std::string text(buf);
    for (char& c : text)
        if (c == '.') c = engine::Application::DecimalSeparator();
    return text + "%";
}

void Booster::UpdateTMP() {
    if (tmpCost) tmpCost->text = CoinConverter::Convert(_cost);
    if (tmpEffect) tmpEffect->text = EffectText(_effect);
}

std::string Booster::VideoPlacement() const { return "booster" + std::to_string(saveIndex); }

// Returns a pointer into the current user's record, so adding through it changes the record
// itself, which then has to be saved.
Coins* Booster::UsedCounter() const {
    if (!UserDBManager::user) return nullptr;
    UserRecord* u = UserDBManager::user->Current();
    switch (boosterData.boosterType) {
        case BoosterData::BoosterType::experience: return &u->expBoosterUsedValue;
        case BoosterData::BoosterType::money: return &u->moneyBoosterUsedValue;
        case BoosterData::BoosterType::speed: return &u->speedBoosterUsedValue;
    }
    return nullptr;
}

void Booster::Press() {
    // Raised before the state is looked at, so listeners also hear of presses that buy nothing.
    onBoosterPress().Raise(this);

    if (_state == BoosterState::Ad) {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) {
            engine::Log::Error("AdsManager is null");
        } else {
            // The callback keeps the index instead of `this`, and the level rises only when it
            // runs, not when the video starts.
            const int index = saveIndex;
            bool started = ads->ShowVideo(true, VideoPlacement(), [index] {
                if (Booster* b = FindBooster(index)) b->IncreaseBoosterLevelForAd();
                else engine::Log::Warning("No booster " + std::to_string(index) + " for the video reward");
            }, false);
            if (started) onBoosterRewardStart.Raise(this);
        }
    }

    if (_state != BoosterState::Active) return;
    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Error("GameController is null");
        return;
    }
    // Payment comes before any bookkeeping, so a refused one leaves the counter, the level and the
    // saved data as they were.
    if (!gc->TryRemoveCoins(_cost)) return;

    if (Coins* counter = UsedCounter()) {
        *counter += Coins(1);
        // The record counts in Coins but this field is an int, so larger counts are capped at the
        // int maximum. FitsInt64 is tested first so that ToInt64 is called only on a value that
        // fits.
        boosterData.boosterUsedValue = counter->FitsInt64() && counter->ToInt64() <= std::numeric_limits<int>::max()
                                           ? static_cast<int>(counter->ToInt64())
                                           : std::numeric_limits<int>::max();
        UserDBManager::user->Current()->Save();
    }
    // Listeners get the new count while the price and effect are still those of the level just
    // paid for.
    onBoosterBought().Raise(BoosterTypeName(boosterData.boosterType), boosterData.boosterUsedValue);
    IncreaseBoosterLevel();
}

void Booster::IncreaseBoosterLevel() {
    // The price grows by a factor, the effect by a fixed step. With a factor of 2 and a step of 5,
    // price 100 and effect 10 become 200 and 15, then 400 and 20.
    _cost = _cost * Coins(GameSettings::Instance().boosterCostMultiplyier);
    _effect += BoosterEffectIncreaseValue();
    BoosterEffect();
    // Runs after the price has gone up, so the button reflects whether the next level can be
    // afforded.
    CheckForActivate();
    UpdateTMP();
    SaveData();
}

// The video path raises the level without taking coins, counting a use or raising onBoosterBought.
void Booster::IncreaseBoosterLevelForAd() { IncreaseBoosterLevel(); }

void Booster::ResetParametres() {
    SetDefaulParametres();
    // Loads the saved row again, so the defaults set above last only if the table has none for
    // this index.
    UpdateParametres();
    // Leaves the Ad state by hand; otherwise the check below would return at once.
    _state = BoosterState::Deactive;
    CheckForActivate();
}

float Booster::BoosterEffectIncreaseValue() const {
    return GameSettings::Instance().BoosterParametres.boosterEffectIncreaseValue;
}

// A new reference to a part of the card needs its own line here, or a cloned booster would go on
// pointing at the source's part.
void Booster::RemapReferences(const engine::CloneMap& map) {
    button = map.Map(button);
    cost = map.Map(cost);
    ad = map.Map(ad);
    tmpName = map.Map(tmpName);
    tmpEffect = map.Map(tmpEffect);
    tmpCost = map.Map(tmpCost);
    background = map.Map(background);
    icon = map.Map(icon);
    coin = map.Map(coin);
    circle = map.Map(circle);
}

}  // namespace game
