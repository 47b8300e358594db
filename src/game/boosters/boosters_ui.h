#pragma once
// The boosters panel at the bottom of the game window: one booster of each kind.
//
// It shows the boosters only from minimalPlayerLevelForBoosters on. While they show, an
// offer cycle runs on the ActiveObject (so it outlives the panel's hiding):
//   1. wait rewardBoosterRestTime seconds;
//   2. when a rewarded video is ready, offer one booster the player cannot afford, at
//      random, in its video look (no offer when every booster is affordable);
//   3. with an offer, wait rewardBoosterShowTime seconds and take the offer back;
//   4. wait one frame, put every booster back to its normal look, and start again.
// Starting the video of an offered booster stops the cycle; it starts again when the
// video is closed.
//
// Other parts of the game find a booster with GetBooster and read its Effect.
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Booster;

class BoostersUI : public engine::ComponentT<BoostersUI> {
public:
    std::vector<Booster*> boosters;

    // The first panel in the loaded scenes, inactive ones included; cached.
    static BoostersUI* Instance();

    // From the minimal level on: shows every booster and starts the offer cycle anew.
    void TryToShowBoosters(int level);
    // Resets every booster's look and (re)starts the offer cycle.
    void StartRewardBoosterCycle();
    void StopRewardBoosterCycle();
    bool IsRewardBoosterCycleRunning() const;
    // The video of an offered booster started.
    void DeactivateBooster(Booster* booster);
    // Offers one booster the player cannot afford (none when there is none).
    void SetBoosterForReward();
    bool IsThereBoosterForReward(Booster*& booster) const;
    // A new game: every booster back to its first level and hidden until the level is
    // reached again.
    void ResetBoosters();

    // The booster of exactly this class, or null.
    Booster* GetBooster(std::type_index boosterType) const;
    template <class T>
    T* GetBooster() const {
        return static_cast<T*>(GetBooster(std::type_index(typeid(T))));
    }

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine RewardBoosterCycle();
    void ShowBoosters(bool shown);
    void ResetLooks();
    void ListenToLevel();
    static int PlayerLevel();

    engine::RoutineHandle _rewardBooster;
    Booster* _booster = nullptr;
};

// Builds the panel under `parent`, along the parent's bottom edge: a button for each
// kind, named "BoosterExperienceButton", "BoosterMoneyButton" and "BoosterSpeedButton",
// with save indices 1, 2 and 3.
BoostersUI* BuildBoostersPanel(engine::GameObject* parent);

}  // namespace game
