#pragma once
// Rewarded videos: the game asks for one with a placement name and a reward, and the
// manager hands the reward out when the video service grants it.
//
// Start-up: the service is initialised when the manager starts; once it reports itself
// initialised (and the window manager is registered) the rewarded events are wired up
// and the first video is loaded. Loading never stops: a closed video or a display
// failure loads the next one at once, a load failure tries again after 3 seconds.
//
// The reward is granted only by the service's received-reward event: a video closed
// without it runs nothing, and its reward stays pending until a later video is
// rewarded or a new request with a reward replaces it.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/services/rewarded_video_service.h"

namespace game {

class AdsManager : public engine::ComponentT<AdsManager> {
public:
    // Raised just before a video is shown.
    static engine::Event<>& onAdStart();
    // Raised when a rewarded video is closed.
    static engine::Event<>& onRewardDissmissed();

    // The first manager in the loaded scenes, inactive ones included; cached.
    static AdsManager* Instance();

    // The video service; set it before the manager starts (the local service otherwise).
    void SetService(std::shared_ptr<IRewardedVideoService> service);
    IRewardedVideoService* service() const { return _service.get(); }

    // Asks for a video. A given rewardCallback replaces the pending one. False (and
    // nothing else happens) when no video is loaded.
    bool ShowVideo(bool rewarded, const std::string& source, std::function<void()> rewardCallback,
                   bool ignoreTimeout);
    bool IsRewardVideoReady() const;
    bool IsPlayerWatchReward() const { return _isPlayerWatchRewarded; }
    // Wires the rewarded events (once) and loads the first video.
    void AllInit();
    void LoadRewardedAd();

    const std::string& source() const { return _source; }
    bool HasPendingReward() const { return static_cast<bool>(_rewardCallback); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void OnLoadFailed();
    void OnClicked();
    void OnReceivedReward();
    void OnHidden();

    std::shared_ptr<IRewardedVideoService> _service;
    std::string _source;
    std::function<void()> _rewardCallback;
    bool _canClick = false;
    bool _isPlayerWatchRewarded = false;
    bool _allInit = false;
};

}  // namespace game
