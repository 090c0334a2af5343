/*
 * Simulates an interstitial network on the world's unscaled clock. Initialising, loading and
 * showing each store a due time, and the per-frame step compares those with the current time and
 * reports the results through the listener. A placement's slot goes from Loading to Ready or
 * Failed there, and showing erases the slot, so each show needs a fresh load. One placement at
 * most is on screen, and an empty name means none.
 */
#include "platform/packages/ads/second_ad_sdk.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/ad_overlay.hpp"

namespace engine {

SecondAdSdk::SecondAdSdk(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Callbacks);
}

SecondAdSdk::~SecondAdSdk() {
    world_.removeFrameSystem(*this);
}

double SecondAdSdk::now() const {
    return world_.clock().unscaledTime;
}

template <class F, class... A>
void SecondAdSdk::notify(F Listener::*which, A&&... args) {
    F copy = listener_.*which;  // the listener may be replaced inside its own call
    if (copy) copy(std::forward<A>(args)...);
}

void SecondAdSdk::init(std::string appKey, bool consent) {
    if (initializing_ || initialized_) return;
    appKey_ = std::move(appKey);
    consent_ = consent;
    initializing_ = true;
    initDue_ = now() + simulation_.initDelay;
    // Taking the failure out of initFailure_ makes it apply to this attempt alone. After a failed
    // attempt both flags are false, so init can be called again.
    pendingInitFailure_ = std::exchange(initFailure_, std::nullopt);
    Log::info("SecondAdSdk: initialising app=" + appKey_ + " consent=" + (consent ? "yes" : "no"));
}

void SecondAdSdk::loadInterstitial(const std::string& placement) {
    AdRequest request = AdRequest::withConsent(consent_);
    requests_.push_back({"SecondAdSdk", AdKind::Interstitial, placement, request.extras, {}, now()});
    Log::info("SecondAdSdk: request interstitial placement=" + placement +
              " extras=" + describeExtras(request.extras));
    // A repeated request reuses the slot, so a placement that was Ready goes back to Loading with
    // a new due time.
    Slot& slot = slots_[placement];
    slot.state = State::Loading;
    slot.due = now() + simulation_.loadDelay;
    // The outcome is fixed at request time. With the default delays, init at 0 s completes at 0.5
    // s; a load at 0.2 s still fails at 1.2 s.
    slot.failure = initialized_ ? loadFailure_ : std::optional<std::string>("the SDK is not initialised");
}

bool SecondAdSdk::isInterstitialReady(const std::string& placement) const {
    auto it = slots_.find(placement);
    return it != slots_.end() && it->second.state == State::Ready && showing_ != placement;
}

bool SecondAdSdk::showInterstitial(const std::string& placement) {
    if (!isInterstitialReady(placement) || isShowing()) {
        Log::info("SecondAdSdk: no interstitial to show for placement " + placement);
        return false;
    }
    Log::info("SecondAdSdk: showing interstitial placement=" + placement);
    slots_.erase(placement);
    showing_ = placement;
    // At time 10 with showSeconds 3 the advert closes at 13; with 0 the due time is -1, which
    // beginFrame never acts on.
    showDue_ = simulation_.showSeconds > 0.0f ? now() + simulation_.showSeconds : -1.0;
    world_.service<AdOverlay>().showFullScreen("Advertisement (interstitial)", placement, [world = &world_] {
        // Looked up at the tap: the panel never keeps the SDK itself.
        if (auto* sdk = world->findService<SecondAdSdk>()) sdk->closeShowing();
    });
    notify(&Listener::interstitialOpened, placement);
    return true;
}

void SecondAdSdk::closeShowing() {
    if (showing_.empty()) return;
    // Emptied before the listener runs, so a nested closeShowing returns at once and the listener
    // can show another advert.
    const std::string placement = std::exchange(showing_, std::string());
    if (AdOverlay* overlay = world_.findService<AdOverlay>()) overlay->hideFullScreen();
    Log::info("SecondAdSdk: interstitial placement=" + placement + " closed");
    notify(&Listener::interstitialClosed, placement);
}

void SecondAdSdk::beginFrame() {
    const double t = now();
    if (initializing_ && t >= initDue_) {
        // Cleared before notifying, so a listener told of a failure can call init again from
        // inside its callback.
        initializing_ = false;
        if (pendingInitFailure_) {
            Log::info("SecondAdSdk: initialisation failed: " + *pendingInitFailure_);
            const std::string why = *std::exchange(pendingInitFailure_, std::nullopt);
            notify(&Listener::initialized, false, why);
        } else {
            initialized_ = true;
            Log::info("SecondAdSdk: initialised");
            notify(&Listener::initialized, true, std::string());
        }
    }
    // Results are gathered first because a listener may load or show, which inserts into or erases
    // from slots_ and would disturb the loop over it.
    std::vector<std::pair<std::string, std::optional<std::string>>> finished;
    for (auto& [placement, slot] : slots_) {
        if (slot.state != State::Loading || t < slot.due) continue;
        slot.state = slot.failure ? State::Failed : State::Ready;
        finished.emplace_back(placement, slot.failure);
    }
    for (const auto& [placement, failure] : finished) {
        if (failure) {
            Log::info("SecondAdSdk: interstitial placement=" + placement + " failed to load: " + *failure);
            notify(&Listener::interstitialLoadFailed, placement, *failure);
        } else {
            Log::info("SecondAdSdk: interstitial placement=" + placement + " ready");
            notify(&Listener::interstitialReady, placement);
        }
    }
    if (!showing_.empty() && showDue_ >= 0.0 && t >= showDue_) closeShowing();
}

}  // namespace engine
