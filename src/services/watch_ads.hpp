#pragma once
// The watch-a-video-for-coins button: a click asks for a rewarded video with this button as the
// listener; a video watched to the end pays 500 coins into the saved record (reloaded from the
// file, changed and saved at once, so nothing else saved in between is lost). When no video is
// ready the click still asks (that starts a load) and shows `noVideoNotice` for a few seconds,
// so the tap is never met with nothing; no coins come without a video watched to the end.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "services/rewarded_video_listenrer.hpp"

namespace patrol {

class WatchAds final : public engine::Behaviour, public RewardedVideoListenrer {
public:
    static constexpr int kReward = 500;
    /// How long the no-video notice stays up (real seconds).
    static constexpr float kNoticeSeconds = 2.5f;
    static constexpr const char* kNoVideoText = "No video ready - try again in a moment";

    /// Shown while no rewarded video was ready for the last click (optional).
    engine::Ref<engine::GameObject> noVideoNotice;

    /// The button's action.
    void ShowAd();
    void RewardedVideoComplete() override;
    void RewardedInterstatialComplete() override {}

    void onStart() override;
    void onDisable() override;

private:
    engine::Routine HideNoticeLater();
    engine::RoutineId notice_{};
};

}  // namespace patrol
