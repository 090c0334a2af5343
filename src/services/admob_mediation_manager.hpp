#pragma once
// The ad manager: one persistent object that wraps the main ad SDK. It initialises the SDK with
// the player's consent choice, keeps one advert of each full-screen kind loaded, shows them when
// the advert facade asks, and pays rewarded adverts to the listener that asked for them.
//
// Lifetime: the first manager created in a run becomes the one (it survives scene loads and is
// the facade's backend); a copy met in a later scene destroys itself. When the manager goes, the
// SDK's advert objects are destroyed with their callbacks, so none of them calls back.
//
// Every request carries the consent choice: without consent the extra "npa" = "1"
// (non-personalised adverts only). A banner asked for before the player's answer has started
// the SDK (the loading screen's, at every launch) waits for it, so it is requested from an SDK
// that is on its way and with the answer's choice; hidden meanwhile, it is never requested. SDK callbacks
// arrive on the frame thread at the start of a frame; each holds a Ref to the manager, so a callback after
// the manager is gone does nothing.
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/packages/ads/main_ad_sdk.hpp"
#include "services/ads_backend.hpp"
#include "services/rewarded_video_listenrer.hpp"

namespace patrol {

class AdmobMediationManager final : public engine::Behaviour, public AdsBackend {
public:
    // Identifiers issued by the ad network (settings of the build).
    std::string AppID;
    std::string BannerID;
    std::string BigBannerID;
    std::string InterestitialID;
    std::string RewardedID;
    std::string RewardedInterstatialID;
    std::string AppOpenID;
    /// Cover shown while an app-open advert is on screen.
    engine::Ref<engine::GameObject> LoadingScreen;

    /// The player allowed personalised adverts.
    bool m_consent = true;
    /// The SDK has finished initialising.
    bool is_initialized = false;
    std::shared_ptr<engine::FullScreenAd> interstitial;
    std::shared_ptr<engine::FullScreenAd> rewardBasedVideo;
    std::shared_ptr<engine::FullScreenAd> rewardedInterstitialAd;
    std::shared_ptr<engine::FullScreenAd> appOpen;
    /// Who is paid when the current rewarded advert is earned.
    engine::Ref<RewardedVideoListenrer> RewardedcallbackObj;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bigBannerView;
    bool isAppOpenShowingAd = false;

    /// The persistent manager, found in the loaded scenes on first use; null when none exists.
    static AdmobMediationManager* Instance();

    /// Initialises the SDK once with the consent choice, then loads one advert of each kind.
    void InitilaizeAds(bool consent);

    // --- AdsBackend ----------------------------------------------------------------------
    void ShowInterstitialAd() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowLargeBanner(int width, int height, int posX, int posY) override;
    void HideBigBanner() override;
    bool ShowRewardedAd(engine::Component* callingScript) override;
    bool ShowRewardedInterstitialAd(engine::Component* callingScript) override;
    bool IsRewardedVideoReady() const override;

    void LoadAppOpenAd();
    void ShowAdAppOpenIfAvailable();

    void onCreate() override;
    void onDestroy() override;

    static constexpr const char* kNullListenerLine =
        "Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.";

private:
    engine::MainAdSdk& sdk();
    engine::AdRequest request() const;
    void RequestInterstitial();
    void RequestRewardedVideo();
    void RequestRewardedInterstitial();
    void rememberListener(engine::Component* callingScript);
    static void logLine(const std::string& text);
    bool initializing_ = false;
    /// Whether the SDK has been started with the player's answer, so a request can go out.
    bool started() const { return is_initialized || initializing_; }
    /// Banners asked for before the SDK was started, requested once it is.
    struct WaitingBanner {
        bool waiting = false;
        int width = 0, height = 0, posX = 0, posY = 0;
    };
    WaitingBanner waitingBanner_, waitingBigBanner_;
};

}  // namespace patrol
