/*
 * Turns static advert calls into calls on whichever backend the current world offers. Each show or
 * hide call except showAd(true) goes through forward(), which logs it and yields null when there
 * is no manager, so the call ends there. The chosen backend and a hand-set screen live in one
 * AdsUtilityState per world, so one world's choices do not reach another. showAd(true) takes its
 * own route: it reads the placement from the application settings and drives the second SDK
 * directly.
 */
#include "services/ads_utility.hpp"

#include <optional>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/render/screen.hpp"

namespace patrol {

namespace {

// The facade's state for one world: the screen and the ad manager it forwards to.
struct AdsUtilityState {
    std::optional<AdScreenMetrics> screen;  // set by hand; else the world's screen
    engine::Ref<AdsBackend> chosen;
    // Tells a backend that was set and has since gone from one that was never set: in the first
    // case backend() gives null and does not search the scenes.
    bool hasChosen = false;
    engine::SceneSingleton<AdsBackend> found;
};

// Null when no world is running; the callers here check for that, so the facade can be called
// outside a world.
AdsUtilityState* state() {
    engine::World* world = engine::World::currentOrNull();
    return world != nullptr ? &world->service<AdsUtilityState>() : nullptr;
}

// Logs the call and returns the ad manager, or null when there is none to forward to.
AdsBackend* forward(const std::string& call) {
    AdsBackend* backend = AdsUtility::backend();
    engine::Log::info("AdsUtility: " + call + (backend != nullptr ? "" : " (no ad manager yet)"));
    return backend;
}

const char* nameOf(BigBannerPosition p) {
    switch (p) {
        case BigBannerPosition::Left:
            return "Left";
        case BigBannerPosition::Right:
            return "Right";
    }
    return "other";
}

}  // namespace

AdsBackend* AdsUtility::backend() {
    AdsUtilityState* s = state();
    if (s == nullptr) return nullptr;
    if (s->hasChosen) return s->chosen.get();
    return s->found.get();
}

void AdsUtility::setBackend(AdsBackend* backend) {
    if (AdsUtilityState* s = state()) {
        s->chosen = engine::Ref<AdsBackend>(backend);
        // A null argument turns the choice off, and with the cached search result cleared below,
        // the next backend() call looks through the scenes afresh.
        s->hasChosen = backend != nullptr;
        s->found.clear();
    }
}

AdScreenMetrics AdsUtility::screenMetrics() {
    AdsUtilityState* s = state();
    if (s == nullptr) return AdScreenMetrics{};
    if (s->screen) return *s->screen;
    // The window the game draws to, as the backend sized it.
    const engine::Screen& screen = engine::Screen::current();
    return {screen.width(), screen.height(), screen.dpi()};
}

void AdsUtility::setScreenMetrics(const AdScreenMetrics& screen) {
    if (AdsUtilityState* s = state()) s->screen = screen;
}

// For 1920x1080 at 480 dpi the scale is 3, so w = 640 and h = 360, and the banner is 200x163. Left
// gives posX 6 and Right gives 640 - 21 - 200 = 419. posY is 15 + 180 - 81 = 114, or 74 in
// gameplay.
BigBannerGeometry AdsUtility::bigBannerGeometry(const AdScreenMetrics& screen, BigBannerPosition position,
                                                bool isGamePlay) {
    // An unknown density reads as the 160 dpi baseline, where a dp is a pixel.
    const double scale = (screen.dpi > 0.0f ? static_cast<double>(screen.dpi) : 160.0) / 160.0;
    const int w = static_cast<int>(screen.widthPixels / scale);
    const int h = static_cast<int>(screen.heightPixels / scale);
    BigBannerGeometry g;
    g.width = static_cast<int>(w / 3.2);
    g.height = static_cast<int>(h / 2.2);
    switch (position) {
        case BigBannerPosition::Left:
            g.posX = w / 100;
            break;
        case BigBannerPosition::Right:
            g.posX = w - w / 30 - g.width;
            break;
        default:
            g.posX = 0;
            break;
    }
    // The offset is added to the centred top edge and y grows downwards, so gameplay puts the
    // banner 40 dp higher than other layouts do.
    g.posY = (isGamePlay ? -25 : 15) + h / 2 - g.height / 2;
    return g;
}

void AdsUtility::showAd(bool isCp) {
    if (!isCp) {
        if (AdsBackend* b = forward("showAd(false)")) b->ShowInterstitialAd();
        return;
    }
    engine::Log::info("AdsUtility: showAd(true)");
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return;
    const engine::Application* app = world->findService<engine::Application>();
    if (app == nullptr || !app->hasSettings()) {
        engine::Log::error(
            "AdsUtility: showAd(true) needs the second ad SDK's placement from the settings, "
            "which are not loaded");
        return;
    }
    const std::string& placement = app->settings().secondAdSdk.selectionPlacement;
    auto& sdk = world->service<engine::SecondAdSdk>();
    if (sdk.isInterstitialReady(placement)) sdk.showInterstitial(placement);
    // The load is requested whether or not an advert was shown: after a show it asks for the next
    // one, and with none ready it is what lets a later call show something.
    sdk.loadInterstitial(placement);
}

void AdsUtility::ShowBigBanner(BigBannerPosition bigBannerPosition, bool isGamePlay) {
    const BigBannerGeometry g = bigBannerGeometry(screenMetrics(), bigBannerPosition, isGamePlay);
    const std::string call = std::string("ShowBigBanner(") + nameOf(bigBannerPosition) + ", " +
                             (isGamePlay ? "true" : "false") + ") -> " + std::to_string(g.width) + "x" +
                             std::to_string(g.height) + " at " + std::to_string(g.posX) + "," +
                             std::to_string(g.posY);
    if (AdsBackend* b = forward(call)) b->ShowLargeBanner(g.width, g.height, g.posX, g.posY);
}

void AdsUtility::hideBigBanner() {
    if (AdsBackend* b = forward("hideBigBanner()")) b->HideBigBanner();
}

void AdsUtility::showBanner() {
    if (AdsBackend* b = forward("showBanner()")) b->ShowBanner();
}

void AdsUtility::hideBanner() {
    if (AdsBackend* b = forward("hideBanner()")) b->HideBanner();
}

void AdsUtility::showRewardedVideo(engine::Component* callback) {
    if (AdsBackend* b = forward("showRewardedVideo()")) (void)b->ShowRewardedAd(callback);
}

// Asks the backend directly instead of through forward(), so polling for readiness adds no line to
// the log here.
bool AdsUtility::rewardedVideoReady() {
    const AdsBackend* b = backend();
    return b != nullptr && b->IsRewardedVideoReady();
}

void AdsUtility::showRewardedInterstatial(engine::Component* callback) {
    if (AdsBackend* b = forward("showRewardedInterstatial()")) (void)b->ShowRewardedInterstitialAd(callback);
}

}  // namespace patrol
