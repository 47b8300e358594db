/*
 * Holds the video services' delayed answers as a flag until the next poll, which raises the
 * events; load results are raised within the call.
 */
#include "game/services/rewarded_video_service.h"

namespace game {

void LocalRewardedVideoService::Poll() {
    if (!_initPending) return;
    _initPending = false;
    onSdkInitialized.Raise();
}

void InstantRewardedVideoService::LoadRewardedAd() {
    ++_loadRequests;
    if (_showing) return;  // the next video comes once this one is closed
    _loaded = available;
    if (_loaded) onLoaded.Raise();
    else onLoadFailed.Raise();
}

void InstantRewardedVideoService::ShowRewardedAd() {
    if (!_loaded || _showing) {
        onDisplayFailed.Raise();
        return;
    }
    _loaded = false;
    _showing = true;
    ++_shown;
}

void InstantRewardedVideoService::Poll() {
    if (!_showing) return;
    // Cleared before the events go out, since LoadRewardedAd called from a handler would otherwise
    // return early.
    _showing = false;
    onDisplayed.Raise();
    if (grantReward) onReceivedReward.Raise();
    onHidden.Raise();
}

}  // namespace game
