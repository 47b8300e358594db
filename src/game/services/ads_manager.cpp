/*
 * Drives a rewarded video service through initialization, loading, showing and reward. Start
 * subscribes to the service and initializes it; once it reports ready and a WindowManager exists,
 * AllInit hooks up the remaining events and asks for the first ad. From then on a failure or a
 * closed video leads to a new load request. The caller's reward runs from the service's reward
 * event, not from ShowVideo.
 */
#include "game/services/ads_manager.h"

#include "engine/log.h"
#include "game/core/game_settings.h"
#include "game/core/instance_cache.h"
#include "game/ui/window_manager.h"

namespace game {
namespace {

constexpr float kLoadRetrySeconds = 3;

engine::Routine AfterWindowManager(AdsManager* ads) {
    co_await engine::Until{[] { return WindowManager::instance != nullptr; }};
    ads->AllInit();
}

// A load that fails again comes back here through OnLoadFailed, so a failure 10 seconds in is
// retried at 13, and so on without a limit.
engine::Routine RetryLoad(AdsManager* ads) {
    co_await engine::Seconds{kLoadRetrySeconds};
    ads->LoadRewardedAd();
}

}  // namespace

engine::Event<>& AdsManager::onAdStart() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& AdsManager::onRewardDissmissed() {
    static engine::Event<> e;
    return e;
}

AdsManager* AdsManager::Instance() { return InstanceCache<AdsManager>::Get(true); }

// Call this before Start, which is where the service is subscribed to and initialized.
void AdsManager::SetService(std::shared_ptr<IRewardedVideoService> service) {
    if (_service) _service->onSdkInitialized.Remove(this);
    _service = std::move(service);
}

void AdsManager::Start() {
    if (!_service) _service = std::make_shared<LocalRewardedVideoService>();
    // Removing first keeps a repeated Start from adding a second handler, and both steps precede
    // Initialize in case it reports during the call.
    _service->onSdkInitialized.Remove(this);
    _service->onSdkInitialized.Add(this, [this] { OnSdkInitialized(); });
    _service->Initialize();
}

void AdsManager::Update() {
    if (_service) _service->Poll();
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("OnSdkInitializedEvent");
    _service->SetAgeRestrictedUser(GameSettings::Instance().ageRestrictedUser);
    StartRoutine(AfterWindowManager(this));
}

void AdsManager::AllInit() {
    if (!_service) return;
    // Handlers are added on the first call only, while the load request below is made on each one.
    if (!_allInit) {
        _allInit = true;
        IRewardedVideoService& s = *_service;
        s.onLoadFailed.Add(this, [this] { OnLoadFailed(); });
        s.onDisplayFailed.Add(this, [this] { LoadRewardedAd(); });
        s.onClicked.Add(this, [this] { OnClicked(); });
        s.onReceivedReward.Add(this, [this] { OnReceivedReward(); });
        s.onHidden.Add(this, [this] { OnHidden(); });
    }
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (_service) _service->LoadRewardedAd();
}

bool AdsManager::IsRewardVideoReady() const { return _service && _service->IsRewardedAdReady(); }

bool AdsManager::ShowVideo(bool rewarded, const std::string& source, std::function<void()> rewardCallback,
                           bool ignoreTimeout) {
    (void)rewarded;       // every video of the game is a rewarded one
    (void)ignoreTimeout;  // no pause between videos is kept
    engine::Log::Info("Try show video " + source);
    if (rewardCallback) _rewardCallback = std::move(rewardCallback);
    _source = source;
    if (!IsRewardVideoReady()) return false;
    _canClick = true;
    _isPlayerWatchRewarded = true;
    onAdStart().Raise();
    _service->ShowRewardedAd();
    return true;
}

void AdsManager::OnLoadFailed() { StartRoutine(RetryLoad(this)); }

void AdsManager::OnClicked() { _canClick = false; }

void AdsManager::OnReceivedReward() {
    // Taken out first: the reward may ask for the next video itself.
    std::function<void()> reward = std::move(_rewardCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _rewardCallback = nullptr;
    // Cleared before the reward runs, since the reward may start a video that sets it again.
    _isPlayerWatchRewarded = false;
    if (reward) reward();
}

void AdsManager::OnHidden() {
    LoadRewardedAd();
    _isPlayerWatchRewarded = false;
    onRewardDissmissed().Raise();
}

void AdsManager::OnDestroy() {
    // The handlers capture this, and the shared service may outlive the manager, so all six are
    // removed.
    if (_service) {
        IRewardedVideoService& s = *_service;
        for (engine::Event<>* e : {&s.onSdkInitialized, &s.onLoadFailed, &s.onDisplayFailed, &s.onClicked,
                                   &s.onReceivedReward, &s.onHidden})
            e->Remove(this);
    }
    InstanceCache<AdsManager>::Forget(this);
}

}  // namespace game
