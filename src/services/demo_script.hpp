#pragma once
// The ad test panel: buttons that exercise every advert call and the analytics event
// "Working_Well". Each reward earned adds one to a counter shared by every panel of the run and
// shows "Reward : " and the count.
#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"
#include "services/rewarded_video_listenrer.hpp"

namespace patrol {

class DemoScript final : public engine::Behaviour, public RewardedVideoListenrer {
public:
    engine::Ref<engine::Text> rewardText;

    void ShowBanner();
    void HideBanner();
    void HideBigBanner();
    void ShowInterstitial(bool isCp);
    void ShowRewardedVideo();
    void ShowRewardedInterstitial();
    void LogAnalytics();

    void RewardedVideoComplete() override { reward(); }
    void RewardedInterstatialComplete() override { reward(); }

    /// Rewards earned by every panel of the run.
    static int rewards();

private:
    void reward();
};

}  // namespace patrol
