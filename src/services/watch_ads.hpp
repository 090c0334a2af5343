#pragma once
// The watch-a-video-for-coins button: a click asks for a rewarded video with this button as the
// listener; a video watched to the end pays 500 coins into the saved record (reloaded from the
// file, changed and saved at once, so nothing else saved in between is lost).
#include "platform/core/component.hpp"
#include "services/rewarded_video_listenrer.hpp"

namespace patrol {

class WatchAds final : public engine::Behaviour, public RewardedVideoListenrer {
public:
    static constexpr int kReward = 500;

    /// The button's action.
    void ShowAd();
    void RewardedVideoComplete() override;
    void RewardedInterstatialComplete() override {}

    void onStart() override;
};

}  // namespace patrol
