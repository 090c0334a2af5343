#pragma once
// The seam between the advert facade and the ad manager that loads and shows adverts. The ad
// manager is a component that implements this; AdsUtility finds it in the loaded scenes (or is
// told it) and forwards to it. Until one exists, the facade's calls are accepted and logged.
namespace engine {
class Component;
}

namespace patrol {

class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    /// A main-SDK interstitial now if one is loaded; otherwise one is requested.
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// The big banner at exactly this size and place (dp, from the top-left corner).
    virtual void ShowLargeBanner(int width, int height, int posX, int posY) = 0;
    virtual void HideBigBanner() = 0;
    /// Shows a rewarded video paying `callingScript` (if it is a RewardedVideoListenrer);
    /// false when none was loaded (one is requested instead).
    virtual bool ShowRewardedAd(engine::Component* callingScript) = 0;
    virtual bool ShowRewardedInterstitialAd(engine::Component* callingScript) = 0;
    /// Whether a rewarded video is loaded, so that a show now would put it on screen.
    virtual bool IsRewardedVideoReady() const = 0;
};

}  // namespace patrol
