/*
 * Loads and shows the adverts: an interstitial, a rewarded video, a rewarded interstitial, an
 * app-open advert and two banners. InitilaizeAds takes the player's consent and starts the SDK;
 * its completion callback shows the banners that were waiting and requests the full-screen kinds
 * ahead of time. The Show methods for those present only an advert that is already loaded.
 * Callbacks that need the manager reach it through a Ref, because it may be gone when they fire.
 * Both rewarded kinds report to one shared listener.
 */
#include "services/admob_mediation_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"
#include "services/ads_utility.hpp"

namespace patrol {

namespace {
// Replaces every "{0}" of a message pattern by `value`.
std::string format(std::string pattern, const std::string& value) {
    // The search resumes after the inserted text, so a value that itself contains "{0}" is left as
    // it is and the loop ends.
    for (size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + value.size())) {
        pattern.replace(at, 3, value);
    }
    return pattern;
}

// The kept manager is the facade's backend.
void becomeBackend(AdmobMediationManager& manager) {
    AdsUtility::setBackend(&manager);
}
using Persistent = engine::PersistentSingleton<AdmobMediationManager>;
}  // namespace

AdmobMediationManager* AdmobMediationManager::Instance() {
    return Persistent::get(becomeBackend);
}

// Callback lambdas that capture nothing call this, so it has to stay static.
void AdmobMediationManager::logLine(const std::string& text) {
    engine::Log::info("AdmobMediationManager::" + text);
}

void AdmobMediationManager::onCreate() {
    // A copy is not the one: it goes, and never talks to the SDK.
    Persistent::claim(*this, becomeBackend);
}

void AdmobMediationManager::onDestroy() {
    // A copy that is destroyed must not take the backend away from the kept manager, so the
    // cleanup depends on what release() answers.
    if (!Persistent::release(*this)) return;
    AdsUtility::setBackend(nullptr);
    is_initialized = false;
    initializing_ = false;
    for (auto* ad : {&interstitial, &rewardBasedVideo, &rewardedInterstitialAd, &appOpen}) {
        if (*ad) (*ad)->destroy();
        ad->reset();
    }
    for (auto* banner : {&bannerView, &bigBannerView}) {
        if (*banner) (*banner)->destroy();
        banner->reset();
    }
}

engine::MainAdSdk& AdmobMediationManager::sdk() {
    return world().service<engine::MainAdSdk>();
}

engine::AdRequest AdmobMediationManager::request() const {
    // Until the player has answered (InitilaizeAds not called yet) nothing says they agreed, so
    // a full-screen request made that early is non-personalised too (banners wait instead).
    return engine::AdRequest::withConsent(started() && m_consent);
}

void AdmobMediationManager::InitilaizeAds(bool consent) {
    // The SDK is initialised once with one choice; a second call while it is under way must not
    // change the choice its requests will carry.
    if (is_initialized || initializing_) return;
    // Set before the SDK is called, so a second call is turned away while the first is pending.
    // The consent is stored ahead of the callback too, since request() reads it for each load.
    initializing_ = true;
    m_consent = consent;
    logLine(std::string("InitilaizeAds(consent=") + (consent ? "true" : "false") + ")");
    engine::Ref<AdmobMediationManager> self(this);
    sdk().initialize([self] {
        AdmobMediationManager* m = self.get();
        // The manager may have been destroyed while the SDK was starting, and a repeated callback
        // must not request the adverts a second time.
        if (m == nullptr || m->is_initialized) return;
        m->is_initialized = true;
        m->initializing_ = false;
        logLine("Initialized");
        // The banners that waited for the SDK go now, with the answer's choice.
        if (m->waitingBanner_.waiting) m->ShowBanner();
        // Taken as a copy, because ShowLargeBanner calls HideBigBanner, which clears the waiting
        // flag in the member. That clearing also means a waiting banner is shown once.
        if (const WaitingBanner big = m->waitingBigBanner_; big.waiting)
            m->ShowLargeBanner(big.width, big.height, big.posX, big.posY);
        m->RequestInterstitial();
        m->RequestRewardedVideo();
        m->RequestRewardedInterstitial();
        m->LoadAppOpenAd();
    });
}

// --- Interstitial -----------------------------------------------------------------------------

void AdmobMediationManager::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = sdk().createAd(engine::AdKind::Interstitial, InterestitialID);
    engine::Ref<AdmobMediationManager> self(this);
    // Callbacks are set before load(), so that none of its results can arrive unheard. A failure
    // is only logged; the retry comes with the next ShowInterstitialAd.
    interstitial->callbacks.loaded = [] { logLine("HandleOnAdLoaded: interstitial loaded"); };
    interstitial->callbacks.failedToLoad = [](const std::string& why) {
        logLine("HandleOnAdFailedToLoad: interstitial failed to load: " + why);
    };
    interstitial->callbacks.opened = [] { logLine("HandleOnAdOpened: interstitial opened"); };
    interstitial->callbacks.closed = [self] {
        logLine("HandleOnAdClosed: interstitial closed");
        if (AdmobMediationManager* m = self.get()) m->RequestInterstitial();
    };
    interstitial->load(request());
}

void AdmobMediationManager::ShowInterstitialAd() {
    if (!is_initialized) {
        logLine("ShowInterstitialAd: the SDK is not initialised yet");
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    // A load already on its way is the request for next time; only a used or failed advert
    // is replaced.
    if (interstitial && interstitial->state() == engine::FullScreenAd::State::Loading) {
        logLine("ShowInterstitialAd: the interstitial is still loading");
        return;
    }
    logLine("ShowInterstitialAd: no interstitial loaded; requesting one");
    RequestInterstitial();
}

// --- Rewarded adverts -------------------------------------------------------------------------

void AdmobMediationManager::rememberListener(engine::Component* callingScript) {
    // Null keeps the listener of an earlier call.
    if (callingScript == nullptr) return;
    // A component that is not a RewardedVideoListenrer makes the cast yield null. That replaces
    // the earlier listener, and a reward then finds nobody to tell.
    RewardedcallbackObj =
        engine::Ref<RewardedVideoListenrer>(dynamic_cast<RewardedVideoListenrer*>(callingScript));
}

void AdmobMediationManager::RequestRewardedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->destroy();
    rewardBasedVideo = sdk().createAd(engine::AdKind::RewardedVideo, RewardedID);
    engine::Ref<AdmobMediationManager> self(this);
    auto& cb = rewardBasedVideo->callbacks;
    cb.loaded = [] { logLine("HandleRewardedAdLoaded: rewarded video loaded"); };
    cb.failedToLoad = [](const std::string& why) {
        logLine("HandleRewardedAdFailedToLoad: rewarded video failed to load: " + why);
    };
    cb.opened = [] { logLine("HandleRewardedAdOpening: rewarded video opened"); };
    // Only logs: the next video is requested once a listener has had its reward, or by a
    // ShowRewardedAd that finds none loaded.
    cb.closed = [] { logLine("HandleRewardedAdClosed: rewarded video closed"); };
    cb.earnedReward = [self](const engine::AdReward& reward) {
        AdmobMediationManager* m = self.get();
        if (m == nullptr) return;
        logLine("HandleUserEarnedReward: " + reward.type);
        // Looked up when the reward arrives, not when the video was requested: ShowRewardedAd sets
        // the listener later, and it may be gone by now.
        RewardedVideoListenrer* listener = m->RewardedcallbackObj.get();
        if (listener == nullptr) {
            engine::Log::info(kNullListenerLine);
            return;
        }
        listener->RewardedVideoComplete();
        // The listener may have destroyed the manager's object: only a live one asks again.
        if (AdmobMediationManager* again = self.get()) again->RequestRewardedVideo();
    };
    rewardBasedVideo->load(request());
}

// Gives false at once when no video is ready, and the listener is not told. Before initialisation
// nothing is requested; after it a miss starts a request, unless one is already loading.
bool AdmobMediationManager::ShowRewardedAd(engine::Component* callingScript) {
    if (!is_initialized) {
        logLine("ShowRewardedAd: the SDK is not initialised yet");
        return false;
    }
    if (!rewardBasedVideo || !rewardBasedVideo->isLoaded()) {
        if (!rewardBasedVideo || rewardBasedVideo->state() != engine::FullScreenAd::State::Loading) {
            RequestRewardedVideo();
        }
        logLine("ShowRewardedAd: no rewarded video loaded yet");
        return false;
    }
    // Stored only when a video is about to be shown, so a refused call does not displace the
    // current listener.
    rememberListener(callingScript);
    return rewardBasedVideo->show();
}

// Unlike ShowRewardedAd this starts no request, so asking often has no effect on loading.
bool AdmobMediationManager::IsRewardedVideoReady() const {
    return is_initialized && rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdmobMediationManager::RequestRewardedInterstitial() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->destroy();
    rewardedInterstitialAd = sdk().createAd(engine::AdKind::RewardedInterstitial, RewardedInterstatialID);
    engine::Ref<AdmobMediationManager> self(this);
    auto& cb = rewardedInterstitialAd->callbacks;
    cb.loaded = [] { logLine("RewardedInterstitialAdLoaded"); };
    cb.failedToLoad = [](const std::string& why) { logLine("RewardedInterstitialAdFailedToLoad: " + why); };
    cb.opened = [] { logLine("RewardedInterstitialAdOpened"); };
    cb.closed = [] { logLine("RewardedInterstitialAdClosed"); };
    // Follows the same course as the rewarded video and reads the same RewardedcallbackObj, so the
    // listener stored last by either Show method is the one told.
    cb.earnedReward = [self](const engine::AdReward&) {
        AdmobMediationManager* m = self.get();
        if (m == nullptr) return;
        RewardedVideoListenrer* listener = m->RewardedcallbackObj.get();
        if (listener == nullptr) {
            engine::Log::info(kNullListenerLine);
            return;
        }
        listener->RewardedInterstatialComplete();
        if (AdmobMediationManager* again = self.get()) again->RequestRewardedInterstitial();
    };
    rewardedInterstitialAd->load(request());
}

bool AdmobMediationManager::ShowRewardedInterstitialAd(engine::Component* callingScript) {
    if (!is_initialized) {
        logLine("ShowRewardedInterstitialAd: the SDK is not initialised yet");
        return false;
    }
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->isLoaded()) {
        if (!rewardedInterstitialAd ||
            rewardedInterstitialAd->state() != engine::FullScreenAd::State::Loading) {
            RequestRewardedInterstitial();
        }
        return false;
    }
    rememberListener(callingScript);
    return rewardedInterstitialAd->show();
}

// --- App-open advert --------------------------------------------------------------------------

void AdmobMediationManager::LoadAppOpenAd() {
    // A shown app-open advert is not replaced by a new request.
    if (isAppOpenShowingAd) return;
    if (appOpen) appOpen->destroy();
    appOpen = sdk().createAd(engine::AdKind::AppOpen, AppOpenID, "landscape-left");
    engine::Ref<AdmobMediationManager> self(this);
    appOpen->callbacks.loaded = [] { logLine("App open ad loaded"); };
    // Clearing the handle makes ShowAdAppOpenIfAvailable return at its first test until
    // LoadAppOpenAd is called again.
    appOpen->callbacks.failedToLoad = [self](const std::string& why) {
        engine::Log::info(format("Failed to load the ad. (reason: {0})", why));
        if (AdmobMediationManager* m = self.get()) m->appOpen.reset();
    };
    appOpen->load(request());
}

void AdmobMediationManager::ShowAdAppOpenIfAvailable() {
    // Nothing is requested here when no advert is ready, unlike in the other full-screen Show
    // methods.
    if (!appOpen || !appOpen->isLoaded() || isAppOpenShowingAd || !is_initialized) return;
    engine::Ref<AdmobMediationManager> self(this);
    auto& cb = appOpen->callbacks;
    // Switches LoadingScreen on or off. The manager and the screen are looked up on each call, as
    // either may be gone by then; without a screen nothing is covered.
    auto cover = [self](bool on) {
        if (AdmobMediationManager* m = self.get()) {
            if (engine::GameObject* screen = m->LoadingScreen.get()) screen->setActive(on);
        }
    };
    // Together with closed this maintains isAppOpenShowingAd, which stops LoadAppOpenAd from
    // destroying an advert on display and a second show from starting.
    cb.opened = [self, cover] {
        cover(true);
        if (AdmobMediationManager* m = self.get()) m->isAppOpenShowingAd = true;
        logLine("App open ad presented");
    };
    cb.closed = [self, cover] {
        cover(false);
        if (AdmobMediationManager* m = self.get()) {
            m->isAppOpenShowingAd = false;
            // A dismissed advert is spent, so its handle goes. No other is requested here:
            // LoadAppOpenAd must run again before the next show.
            m->appOpen.reset();
        }
        logLine("App open ad dismissed");
    };
    // The cover goes on before show(), so a failed presentation has to take it off or the loading
    // screen would stay up.
    cb.failedToShow = [self, cover](const std::string& why) {
        cover(false);
        engine::Log::info(format("Failed to present the ad (reason: {0})", why));
        if (AdmobMediationManager* m = self.get()) m->appOpen.reset();
    };
    cb.impression = [] { logLine("App open ad recorded an impression"); };
    cb.paid = [](const std::string& currency, long long valueMicros) {
        logLine("App open ad paid " + std::to_string(valueMicros) + " " + currency);
    };
    cover(true);
    appOpen->show();
}

// --- Banners ----------------------------------------------------------------------------------

void AdmobMediationManager::ShowBanner() {
    // Goes first for two reasons: it removes a banner already on display, and it clears the
    // waiting flag, which the branch below must set afterwards.
    HideBanner();
    if (!started()) {
        waitingBanner_.waiting = true;
        logLine("Banner waits for the SDK to be started");
        return;
    }
    bannerView = sdk().createBanner(BannerID, engine::BannerLayout::top());
    bannerView->callbacks.loaded = [] { logLine("Banner loaded"); };
    bannerView->callbacks.failedToLoad = [](const std::string& why) {
        logLine("Banner failed to load: " + why);
    };
    bannerView->load(request());
}

void AdmobMediationManager::HideBanner() {
    // Also cancels a banner that is still waiting, so hiding it before the SDK has started keeps
    // it from appearing later.
    waitingBanner_.waiting = false;
    if (!bannerView) return;
    bannerView->hide();
    bannerView->destroy();
    bannerView.reset();
}

void AdmobMediationManager::ShowLargeBanner(int width, int height, int posX, int posY) {
    HideBigBanner();
    if (!started()) {
        // Only the latest request is kept: after calls for 300 by 250 and then 320 by 100 before
        // the start, the second alone is shown.
        waitingBigBanner_ = {true, width, height, posX, posY};
        logLine("Big banner waits for the SDK to be started");
        return;
    }
    bigBannerView = sdk().createBanner(BigBannerID, engine::BannerLayout::at(width, height, posX, posY));
    bigBannerView->callbacks.loaded = [] { logLine("Big banner loaded"); };
    bigBannerView->callbacks.failedToLoad = [](const std::string& why) {
        logLine("Big banner failed to load: " + why);
    };
    bigBannerView->load(request());
}

void AdmobMediationManager::HideBigBanner() {
    // Only the flag is cleared; the stored size and place are ignored until the next waiting
    // request overwrites them.
    waitingBigBanner_.waiting = false;
    if (!bigBannerView) return;
    bigBannerView->hide();
    bigBannerView->destroy();
    bigBannerView.reset();
}

}  // namespace patrol
