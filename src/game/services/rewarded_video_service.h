#pragma once
// The rewarded-video service the ad manager talks to. The manager asks it to
// initialise, to load a video, whether one is loaded and to show it; the service answers
// through its events, always on the main thread (from Poll, once a frame, or from inside
// the call that caused them).
//
// Two services live here: the local one the game uses while it has no video source of
// its own (it never has a video loaded, so every video offer stays idle), and an instant
// one for tests and scripted play (a video is always loaded and, one frame after it is
// shown, grants its reward and closes).
#include "engine/event.h"

namespace game {

class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    // Starts initialisation; onSdkInitialized follows (at once or from Poll).
    virtual void Initialize() = 0;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    // Asks for the next video; onLoaded or onLoadFailed follows.
    virtual void LoadRewardedAd() = 0;
    virtual bool IsRewardedAdReady() const = 0;
    // Shows the loaded video (the manager only calls it when one is ready).
    virtual void ShowRewardedAd() = 0;
    // Delivers what is due this frame.
    virtual void Poll() {}

    engine::Event<> onSdkInitialized;
    engine::Event<> onLoaded;
    engine::Event<> onLoadFailed;
    engine::Event<> onDisplayFailed;
    engine::Event<> onDisplayed;
    engine::Event<> onClicked;
    engine::Event<> onHidden;
    engine::Event<> onReceivedReward;
};

// No video source: initialises on the next frame and never has a video loaded.
class LocalRewardedVideoService final : public IRewardedVideoService {
public:
    void Initialize() override { _initPending = true; }
    void SetAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
    void LoadRewardedAd() override {}
    bool IsRewardedAdReady() const override { return false; }
    void ShowRewardedAd() override { onDisplayFailed.Raise(); }
    void Poll() override;

    bool ageRestricted() const { return _ageRestricted; }

private:
    bool _initPending = false;
    bool _ageRestricted = false;
};

// A video is loaded as soon as one is asked for; a shown video, on the next Poll, is
// displayed, grants its reward (unless grantReward is off: closed early) and closes.
class InstantRewardedVideoService final : public IRewardedVideoService {
public:
    bool grantReward = true;
    // Off: loads fail, so no video is ever ready.
    bool available = true;

    void Initialize() override { onSdkInitialized.Raise(); }
    void SetAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
    void LoadRewardedAd() override;
    bool IsRewardedAdReady() const override { return _loaded; }
    void ShowRewardedAd() override;
    void Poll() override;

    int loadRequests() const { return _loadRequests; }
    int shown() const { return _shown; }
    bool ageRestricted() const { return _ageRestricted; }

private:
    bool _loaded = false;
    bool _showing = false;
    bool _ageRestricted = false;
    int _loadRequests = 0;
    int _shown = 0;
};

}  // namespace game
