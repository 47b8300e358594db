#pragma once
// What the station upgrade needs of the rewarded videos: whether one is ready, and
// playing one that calls back when it grants its reward (on the main thread, or never
// when the player leaves it early).
#include <functional>
#include <string>

namespace game {

class IRewardVideo {
public:
    virtual ~IRewardVideo() = default;
    virtual bool IsRewardVideoReady() = 0;
    virtual void ShowVideo(bool rewarded, const std::string& source, std::function<void()> rewardCallback,
                           bool ignoreTimeout) = 0;
};

}  // namespace game
