#pragma once
// The advert facade: every part of the game asks for adverts here. Calls return at once, have
// no result and never fail; what stands behind them is the ad manager (an AdsBackend found in
// the loaded scenes). showAd(true) goes straight to the second ad SDK's selection-scene
// placement. The big banner's geometry is worked out here from the screen's size and density.
#include "platform/core/ref.hpp"
#include "services/ads_backend.hpp"
#include "services/big_banner_position.hpp"

namespace engine {
class Component;
}

namespace patrol {

/// The screen the adverts are laid out on, in pixels and dots per inch.
struct AdScreenMetrics {
    int widthPixels = 1920;
    int heightPixels = 1080;
    float dpi = 480.0f;
};

/// The big banner's size and top-left place in density-independent units.
struct BigBannerGeometry {
    int width = 0;
    int height = 0;
    int posX = 0;
    int posY = 0;
    bool operator==(const BigBannerGeometry&) const = default;
};

class AdsUtility {
public:
    /// An interstitial now: false for the main SDK, true for the second SDK's placement.
    static void showAd(bool isCp);
    /// The big banner at the left or right, vertically centred, higher in gameplay layouts;
    /// replaces any big banner already shown.
    static void ShowBigBanner(BigBannerPosition bigBannerPosition, bool isGamePlay);
    static void hideBigBanner();
    static void showBanner();
    static void hideBanner();
    /// A rewarded video paying `callback` through RewardedVideoListenrer::RewardedVideoComplete.
    static void showRewardedVideo(engine::Component* callback);
    /// A rewarded interstitial paying through RewardedInterstatialComplete.
    static void showRewardedInterstatial(engine::Component* callback);

    /// Whether a rewarded video is ready to show now (false with no ad manager). Asking
    /// requests nothing: a show that finds none loaded does that.
    static bool rewardedVideoReady();

    /// Big-banner geometry: dp = pixels / (dpi / 160), every conversion truncating.
    static BigBannerGeometry bigBannerGeometry(const AdScreenMetrics& screen, BigBannerPosition position,
                                               bool isGamePlay);
    /// The screen of the running world: its window's size and density, unless set here.
    static AdScreenMetrics screenMetrics();
    static void setScreenMetrics(const AdScreenMetrics& screen);
    /// Uses `backend` from now on instead of searching the scenes (null: search again).
    static void setBackend(AdsBackend* backend);
    /// The ad manager in use, or null when there is none yet.
    static AdsBackend* backend();
};

}  // namespace patrol
