/*
 * Decides when the boosters are visible and offers one the player cannot afford for a rewarded
 * video. Start or a level change shows them and launches the cycle; _booster holds the current
 * offer, shared by the cycle, the video's start event and the resets. An offer that runs out or is
 * taken up sends the booster through Deactivate, SetDefaulVisual and CheckForActivate, in that
 * order.
 */
#include "game/boosters/boosters_ui.h"

#include <typeinfo>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/boosters/booster.h"
#include "game/core/active_object.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/instance_cache.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/ads_manager.h"

namespace game {
namespace {

bool RewardVideoReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsRewardVideoReady();
}

}  // namespace

BoostersUI* BoostersUI::Instance() { return InstanceCache<BoostersUI>::Get(true); }

// Gives 0 until the player table exists, so with a positive minimum Start hides the boosters and
// waits for a level change.
int BoostersUI::PlayerLevel() {
    if (!UserDBManager::user) return 0;
    return UserDBManager::user->Current()->level;
}

void BoostersUI::Start() {
    if (PlayerLevel() < GameSettings::Instance().minimalPlayerLevelForBoosters) {
        ShowBoosters(false);
        ListenToLevel();
    } else {
        ShowBoosters(true);
        StartRewardBoosterCycle();
    }
}

// The cycle runs on the ActiveObject and would go on using the destroyed panel if it were not
// stopped here.
void BoostersUI::OnDestroy() {
    StopRewardBoosterCycle();
    GameController::onLevelChange().Remove(this);
    AdsManager::onRewardDissmissed().Remove(this);
    InstanceCache<BoostersUI>::Forget(this);
}

void BoostersUI::ListenToLevel() {
    GameController::onLevelChange().Remove(this);
    GameController::onLevelChange().Add(this, [this](int level) { TryToShowBoosters(level); });
}

void BoostersUI::ShowBoosters(bool shown) {
    for (Booster* b : boosters)
        if (b) b->gameObject()->SetActive(shown);
}

void BoostersUI::TryToShowBoosters(int level) {
    if (level < GameSettings::Instance().minimalPlayerLevelForBoosters) return;
    ShowBoosters(true);
    StartRewardBoosterCycle();
}

void BoostersUI::ResetLooks() {
    _booster = nullptr;
    for (Booster* b : boosters) {
        if (!b) continue;
        // CheckForActivate does nothing in the video look, so Deactivate has to take the booster
        // out of it first.
        b->Deactivate();
        b->SetDefaulVisual();
        b->CheckForActivate();
    }
}

void BoostersUI::StartRewardBoosterCycle() {
    ResetLooks();
    StopRewardBoosterCycle();
    ActiveObject* host = ActiveObject::Instance();
    if (!host) {
        engine::Log::Error("ActiveObject is null");
        return;
    }
    _rewardBooster = host->StartRoutine(RewardBoosterCycle());
}

void BoostersUI::StopRewardBoosterCycle() {
    if (!_rewardBooster) return;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->StopRoutine(_rewardBooster);
    _rewardBooster = {};
}

bool BoostersUI::IsRewardBoosterCycleRunning() const {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return _rewardBooster && e && e->IsRunning(_rewardBooster);
}

engine::Routine BoostersUI::RewardBoosterCycle() {
    while (true) {
        co_await engine::Seconds{GameSettings::Instance().rewardBoosterRestTime};
        if (RewardVideoReady()) SetBoosterForReward();
        if (_booster) {
            co_await engine::Seconds{GameSettings::Instance().rewardBoosterShowTime};
            if (Booster* offered = _booster) {
                _booster = nullptr;
                offered->Deactivate();
                offered->SetDefaulVisual();
                offered->CheckForActivate();
            }
        }
        // Makes each round last at least one frame, even with both times set to zero.
        co_await engine::NextFrame{};
        ResetLooks();
    }
}

void BoostersUI::SetBoosterForReward() {
    std::vector<Booster*> candidates;
    // A booster that has not started has not taken its price yet, so it cannot be judged
    // unaffordable.
    for (Booster* b : boosters)
        if (b && b->started() && !b->IsPossibleForBuy()) candidates.push_back(b);
    if (candidates.empty()) {
        _booster = nullptr;
        return;
    }
    // Relies on an exclusive upper bound: three candidates give Range(0, 3) and indices 0 to 2.
    Booster* picked = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    _booster = picked;
    picked->SetState(BoosterState::Ad);
    picked->SetAdVisual();
    // The same booster can be offered many times; the check keeps one listener, so a video start
    // calls DeactivateBooster once.
    if (!picked->onBoosterRewardStart.Contains(this))
        picked->onBoosterRewardStart.Add(this, [this](Booster* b) { DeactivateBooster(b); });
}

bool BoostersUI::IsThereBoosterForReward(Booster*& booster) const {
    booster = _booster;
    return _booster != nullptr;
}

// Runs when the offered video starts: the cycle stops with no offer left and begins again, from
// its rest time, when the video is dismissed. The listener removes itself, so later dismissals do
// not restart the cycle.
void BoostersUI::DeactivateBooster(Booster* booster) {
    StopRewardBoosterCycle();
    if (_booster == booster) _booster = nullptr;
    if (booster) {
        booster->Deactivate();
        booster->SetDefaulVisual();
        booster->CheckForActivate();
    }
    AdsManager::onRewardDissmissed().Remove(this);
    AdsManager::onRewardDissmissed().Add(this, [this] {
        AdsManager::onRewardDissmissed().Remove(this);
        StartRewardBoosterCycle();
    });
}

void BoostersUI::ResetBoosters() {
    StopRewardBoosterCycle();
    // Otherwise a video closed after the reset would restart the offers while the boosters are
    // hidden.
    AdsManager::onRewardDissmissed().Remove(this);
    _booster = nullptr;
    for (Booster* b : boosters)
        if (b) b->ResetParametres();
    ShowBoosters(false);
    ListenToLevel();
}

// Compares dynamic types, so a subclass of the requested class does not match.
Booster* BoostersUI::GetBooster(std::type_index boosterType) const {
    for (Booster* b : boosters)
        if (b && std::type_index(typeid(*b)) == boosterType) return b;
    return nullptr;
}

void BoostersUI::RemapReferences(const engine::CloneMap& map) {
    for (Booster*& b : boosters) b = map.Map(b);
    _booster = map.Map(_booster);
}

}  // namespace game
