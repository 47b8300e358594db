#pragma once
// A booster button: a permanent, levelled multiplier of trip experience, trip coins or
// train speed. Every purchase pays the current price, multiplies the price by
// boosterCostMultiplyier and adds the kind's step to the effect (in percent); the level
// never runs out. The offer cycle of the panel (BoostersUI) may put a booster the player
// cannot afford into its video look for a while: watching the video raises it one
// level for free.
//
// Looks: Active (affordable, pressable), Deactive (greyed, not pressable), Ad (offered
// for a video, pressable). Active and Deactive follow the purse on every coin change;
// Ad is left only by the panel.
//
// A booster starts up when it first becomes active: it takes the start price and
// effect, then its saved record in "UserBooster" under saveIndex when there is one.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/world/renderer2d.h"
#include "game/core/coins.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct BoosterData {
    enum class BoosterType { experience = 0, money = 1, speed = 2 };
    BoosterType boosterType = BoosterType::experience;
    int boosterUsedValue = 0;  // coin purchases of this kind so far
};

// "experience", "money" or "speed".
const char* BoosterTypeName(BoosterData::BoosterType type);

enum class BoosterState { Active = 0, Deactive = 1, Ad = 2 };
const char* BoosterStateName(BoosterState state);

struct StateColorsPack {
    engine::Color activeColor;
    engine::Color deactiveColor;
    engine::Color adColor;
};

class Booster;

// A per-booster event that a copied booster does not share with its original.
class BoosterEvent : public engine::Event<Booster*> {
public:
    BoosterEvent() = default;
    BoosterEvent(const BoosterEvent&) : engine::Event<Booster*>() {}
    BoosterEvent& operator=(const BoosterEvent&) { return *this; }
};

class Booster : public engine::ComponentT<Booster> {
public:
    // Raised when a booster button is pressed (the booster sound goes with it).
    static engine::Event<Booster*>& onBoosterPress();
    // Raised after a purchase with coins: (kind name, purchases of that kind so far).
    static engine::Event<const std::string&, int>& onBoosterBought();

    BoosterData boosterData;
    engine::Button* button = nullptr;
    engine::GameObject* cost = nullptr;  // the price group: coin and price
    engine::GameObject* ad = nullptr;    // the video group
    int saveIndex = 0;
    // The background's colour in the normal and in the video look.
    engine::Color defaulBackground;
    engine::Color adBackground;
    StateColorsPack nameColors, circleColors, effectColors, costColors;
    engine::Text* tmpName = nullptr;
    engine::Text* tmpEffect = nullptr;
    engine::Text* tmpCost = nullptr;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* coin = nullptr;
    engine::Image* circle = nullptr;
    engine::Material grayUI = engine::Material::Grey;

    BoosterEvent onBoosterRewardStart;  // the video for this booster started

    // The multiplier: 1 at 100 %.
    float Effect() const { return _effect * 0.01f; }
    float EffectPercent() const { return _effect; }
    const Coins& Cost() const { return _cost; }
    BoosterState State() const { return _state; }
    void SetState(BoosterState state) { _state = state; }
    bool started() const { return _started; }

    void SetDefaulParametres();
    // The saved level (when there is one), then its effect, texts and affordability.
    void UpdateParametres();
    void LoadData();
    void SaveData();
    bool IsPossibleForBuy() const;
    // Active or Deactive after the purse; nothing in the video look or before start-up.
    void CheckForActivate();
    void Activate();
    void Deactivate();
    void SetDefaulVisual();
    void SetAdVisual();
    void UpdateTMP();
    // The button's press: the video in the video look; a purchase when affordable.
    void Press();
    void IncreaseBoosterLevel();
    // The video's reward: one level, no payment.
    void IncreaseBoosterLevelForAd();
    // Back to the first level (a new game, after the saved records were deleted).
    void ResetParametres();

    // Percentage points added per level.
    virtual float BoosterEffectIncreaseValue() const;
    // Applies the effect where it acts (the speed booster re-times the trains).
    virtual void BoosterEffect() {}

    // The placement name of this booster's video: "booster" + saveIndex.
    std::string VideoPlacement() const;
    // "105%": up to 7 significant digits with the device's decimal separator.
    static std::string EffectText(float percent);

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetLook(bool grey, BoosterState colors);
    Coins* UsedCounter() const;

    float _effect = 100;
    Coins _cost;
    BoosterState _state = BoosterState::Deactive;
    bool _started = false;
};

}  // namespace game
