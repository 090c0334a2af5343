/*
 * Simulates an advert SDK on the world's clock. Loading or showing an advert only sets a state and
 * a due time; beginFrame() later compares these with the clock, moves the state on and fires most
 * of the callbacks. The SDK holds adverts and banners weakly, so the caller's shared pointer keeps
 * them alive, and they point back to the SDK until it is destroyed. One full-screen advert at a
 * time is tracked in showing_, and its end, by the timer or the close button, goes through
 * finishShowing().
 */
#include "platform/packages/ads/main_ad_sdk.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/ad_overlay.hpp"

namespace engine {

namespace {
// Callbacks are copied before they run: the owner may replace or destroy the advert inside one.
template <class F, class... A>
void fire(const F& callback, A&&... args) {
    F copy = callback;
    if (copy) copy(std::forward<A>(args)...);
}
bool isRewarded(AdKind kind) {
    return kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial;
}
}  // namespace

std::string BannerLayout::describe() const {
    if (adaptiveTop) return "adaptive width at the top";
    return std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(x) + "," +
           std::to_string(y);
}

// --- FullScreenAd ------------------------------------------------------------------------------

FullScreenAd::FullScreenAd(Key, MainAdSdk& sdk, AdKind kind, std::string unitId, std::string detail)
    : sdk_(&sdk), kind_(kind), unitId_(std::move(unitId)), detail_(std::move(detail)) {}

// Any other state may load again, and a loaded advert then goes back to Loading and cannot be
// shown until the new request finishes.
void FullScreenAd::load(const AdRequest& request) {
    if (sdk_ == nullptr || state_ == State::Destroyed) return;
    if (state_ == State::Showing) {
        Log::warning(std::string("MainAdSdk: cannot reload a ") + toString(kind_) + " while it is on screen");
        return;
    }
    sdk_->record(kind_, unitId_, request, detail_);
    state_ = State::Loading;
    due_ = sdk_->loadDue();
    // The outcome is fixed at request time: a failure set or cleared afterwards affects only later
    // loads.
    failure_ = sdk_->loadFailure(kind_);
}

// Returns false silently when the advert is destroyed or the SDK is gone; other refusals are
// reported through failedToShow first. On success no callback runs here: opened and impression
// follow from beginFrame().
bool FullScreenAd::show() {
    if (sdk_ == nullptr || state_ == State::Destroyed) return false;
    std::string why;
    if (state_ != State::Loaded) {
        why = "no advert is loaded";
    } else if (sdk_->isShowing()) {
        why = "another advert is on screen";
    }
    if (!why.empty()) {
        Log::info(std::string("MainAdSdk: cannot show the ") + toString(kind_) + " (" + unitId_ +
                  "): " + why);
        // The callback may destroy the advert, so no member is touched after it.
        fire(callbacks.failedToShow, why);
        return false;
    }
    Log::info(std::string("MainAdSdk: showing ") + toString(kind_) + " " + unitId_);
    state_ = State::Showing;
    World* world = &sdk_->world_;
    world->service<AdOverlay>().showFullScreen(
        std::string("Advertisement (") + toString(kind_) + ")",
        isRewarded(kind_) ? "Watch it to the end for your reward" : unitId_, [world] {
            // Looked up at the tap: the panel never keeps the SDK itself. Closed early: no reward.
            if (auto* sdk = world->findService<MainAdSdk>()) sdk->closeShowing(false);
        });
    openedSent_ = false;
    const float seconds = sdk_->simulation_.showSeconds;
    // The field that held the load time now holds the end of the showing: shown at 12.0 for 5
    // seconds, it is 17.0. With no duration it is -1, which beginFrame() takes as staying open
    // until closed.
    due_ = seconds > 0.0f ? sdk_->now() + seconds : -1.0;
    // A bare `this` carries no ownership to hand to showing_, so the matching entry in the SDK's
    // list supplies it.
    for (const auto& weak : sdk_->ads_) {
        if (auto a = weak.lock(); a.get() == this) sdk_->showing_ = a;
    }
    return true;
}

// Destroying an advert that is on screen removes its panel without firing closed or paying a
// reward. A second call does nothing.
void FullScreenAd::destroy() {
    if (state_ == State::Destroyed) return;
    // This has to precede the state change below, because showingAd() only reports an advert whose
    // state is still Showing.
    if (sdk_ != nullptr && sdk_->showingAd() == this) {
        sdk_->showing_.reset();
        if (AdOverlay* overlay = sdk_->world_.findService<AdOverlay>()) overlay->hideFullScreen();
    }
    state_ = State::Destroyed;
    callbacks = {};
}

// --- BannerView --------------------------------------------------------------------------------

BannerView::BannerView(Key, MainAdSdk& sdk, std::string unitId, BannerLayout layout)
    : sdk_(&sdk), unitId_(std::move(unitId)), layout_(layout) {}

void BannerView::load(const AdRequest& request) {
    if (sdk_ == nullptr) return;
    sdk_->record(AdKind::Banner, unitId_, request, layout_.describe());
    loading_ = true;
    loaded_ = false;
    due_ = sdk_->loadDue();
    failure_ = sdk_->loadFailure(AdKind::Banner);
}

void BannerView::destroy() {
    // Without its SDK pointer the banner ignores every later load().
    sdk_ = nullptr;
    loading_ = false;
    loaded_ = false;
    callbacks = {};
}

// --- MainAdSdk ---------------------------------------------------------------------------------

MainAdSdk::MainAdSdk(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Callbacks);
}

// Callers may hold adverts longer than the SDK lives. Each is destroyed while sdk_ is still set,
// so that a showing one can take its panel down, and only then cut off; load() and show() do
// nothing from then on.
MainAdSdk::~MainAdSdk() {
    world_.removeFrameSystem(*this);
    for (auto& ad : live(ads_)) {
        ad->destroy();
        ad->sdk_ = nullptr;
    }
    for (auto& banner : live(banners_)) banner->destroy();
}

double MainAdSdk::now() const {
    return world_.clock().unscaledTime;
}

// Once initialised, the callback runs inside this call. During initialisation it joins the queue
// without restarting the delay, so several callers all hear back at the first due time.
void MainAdSdk::initialize(std::function<void()> onComplete) {
    if (initialized_) {
        fire(onComplete);
        return;
    }
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
    if (initializing_) return;
    Log::info("MainAdSdk: initialising");
    initializing_ = true;
    initDue_ = now() + simulation_.initDelay;
}

std::shared_ptr<FullScreenAd> MainAdSdk::createAd(AdKind kind, std::string unitId, std::string detail) {
    auto ad = std::make_shared<FullScreenAd>(FullScreenAd::Key{}, *this, kind, std::move(unitId),
                                             std::move(detail));
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> MainAdSdk::createBanner(std::string unitId, BannerLayout layout) {
    auto banner = std::make_shared<BannerView>(BannerView::Key{}, *this, std::move(unitId), layout);
    banners_.push_back(banner);
    return banner;
}

// Clearing first keeps one reason per kind; failureFor() returns the first match and would
// otherwise go on giving the old one.
void MainAdSdk::setLoadFailure(AdKind kind, std::string reason) {
    clearLoadFailure(kind);
    failures_.emplace_back(kind, std::move(reason));
}

void MainAdSdk::clearLoadFailure(AdKind kind) {
    std::erase_if(failures_, [kind](const auto& f) { return f.first == kind; });
}

double MainAdSdk::loadDue() const {
    // A request made while the SDK initialises waits for it, as the real SDK queues it.
    const double start = initializing_ ? std::max(now(), initDue_) : now();
    return start + simulation_.loadDelay;
}

// A load before initialize() fails whatever failures are configured, but the advert still hears of
// it only after the load delay.
std::optional<std::string> MainAdSdk::loadFailure(AdKind kind) const {
    if (!initialized_ && !initializing_) return std::string("the SDK is not initialised");
    return failureFor(kind);
}

std::optional<std::string> MainAdSdk::failureFor(AdKind kind) const {
    for (const auto& [k, reason] : failures_) {
        if (k == kind) return reason;
    }
    return std::nullopt;
}

FullScreenAd* MainAdSdk::showingAd() const {
    auto ad = showing_.lock();
    return ad && ad->state_ == FullScreenAd::State::Showing ? ad.get() : nullptr;
}

void MainAdSdk::closeShowing(bool watchedToEnd) {
    // This strong pointer keeps the advert alive while finishShowing() runs callbacks that may
    // drop the owner's. A close when nothing is showing is ignored.
    auto ad = showing_.lock();
    if (!ad || ad->state_ != FullScreenAd::State::Showing) return;
    finishShowing(*ad, watchedToEnd);
}

void MainAdSdk::finishShowing(FullScreenAd& ad, bool watchedToEnd) {
    Log::info(std::string("MainAdSdk: ") + toString(ad.kind_) + " " + ad.unitId_ + " closed" +
              (watchedToEnd ? " after being watched to the end" : " early"));
    // State, showing_ and panel are all cleared before any callback. A callback may show the next
    // advert, and hiding the overlay after it would remove that advert's panel.
    ad.state_ = FullScreenAd::State::Used;
    showing_.reset();
    if (AdOverlay* overlay = world_.findService<AdOverlay>()) overlay->hideFullScreen();
    // An advert closed before beginFrame() announced it still gets opened, so closed never comes
    // without it. The reward, if earned, arrives before closed.
    if (!ad.openedSent_) {
        ad.openedSent_ = true;
        fire(ad.callbacks.opened);
    }
    if (watchedToEnd && isRewarded(ad.kind_)) fire(ad.callbacks.earnedReward, simulation_.reward);
    fire(ad.callbacks.closed);
}

std::vector<const BannerView*> MainAdSdk::visibleBanners() const {
    std::vector<const BannerView*> out;
    for (const auto& weak : banners_) {
        if (auto b = weak.lock(); b && b->isVisible()) out.push_back(b.get());
    }
    return out;
}

void MainAdSdk::record(AdKind kind, const std::string& unitId, const AdRequest& request,
                       const std::string& detail) {
    requests_.push_back({"MainAdSdk", kind, unitId, request.extras, detail, now()});
    Log::info(std::string("MainAdSdk: request ") + toString(kind) + " unit=" + unitId +
              " extras=" + describeExtras(request.extras) + (detail.empty() ? "" : " " + detail));
}

// Drops expired entries from the list, then returns strong pointers in a separate vector, so
// callbacks can add to the list or release adverts during a loop over the result.
template <class T>
std::vector<std::shared_ptr<T>> MainAdSdk::live(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const auto& w) { return w.expired(); });
    std::vector<std::shared_ptr<T>> out;
    for (const auto& w : list) {
        if (auto p = w.lock()) out.push_back(std::move(p));
    }
    return out;
}

void MainAdSdk::beginFrame() {
    const double t = now();
    if (initializing_ && t >= initDue_) {
        initializing_ = false;
        initialized_ = true;
        Log::info("MainAdSdk: initialised");
        // The flags are already set, so a callback that calls initialize() again is answered at
        // once and does not touch the list being walked.
        auto callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        for (auto& cb : callbacks) fire(cb);
    }
    // Snapshots: a callback may create, load or destroy adverts.
    for (auto& ad : live(ads_)) {
        using S = FullScreenAd::State;
        // The state changes before the callback fires, so loaded may call show() directly and
        // failedToLoad may call load() to retry without being overwritten.
        if (ad->state_ == S::Loading && t >= ad->due_) {
            if (ad->failure_) {
                ad->state_ = S::FailedToLoad;
                Log::info(std::string("MainAdSdk: ") + toString(ad->kind_) + " " + ad->unitId_ +
                          " failed to load: " + *ad->failure_);
                fire(ad->callbacks.failedToLoad, *ad->failure_);
            } else {
                ad->state_ = S::Loaded;
                Log::info(std::string("MainAdSdk: ") + toString(ad->kind_) + " " + ad->unitId_ + " loaded");
                fire(ad->callbacks.loaded);
            }
        } else if (ad->state_ == S::Showing) {
            if (!ad->openedSent_) {
                ad->openedSent_ = true;
                fire(ad->callbacks.opened);
                // The opened callback may have closed or destroyed the advert; impression and paid
                // are then skipped. The end check below tests the state again for the same reason.
                if (ad->state_ != S::Showing) continue;
                fire(ad->callbacks.impression);
                if (ad->kind_ == AdKind::AppOpen)
                    fire(ad->callbacks.paid, std::string("USD"), simulation_.paidMicros);
            }
            if (ad->state_ == S::Showing && ad->due_ >= 0.0 && t >= ad->due_) finishShowing(*ad, true);
        }
    }
    std::vector<AdOverlay::BannerPlace> places;
    for (const BannerView* banner : visibleBanners()) {
        const BannerLayout& l = banner->layout();
        places.push_back({l.adaptiveTop, l.width, l.height, l.x, l.y});
    }
    // An empty list is still passed on when an overlay exists, since that is what removes the
    // placeholders of banners no longer visible.
    if (!places.empty() || world_.findService<AdOverlay>() != nullptr) {
        world_.service<AdOverlay>().setBanners("main", places);
    }
    for (auto& banner : live(banners_)) {
        if (!banner->loading_ || t < banner->due_) continue;
        // Cleared before the callbacks, so a load() made inside one sets it again and the new
        // request is kept.
        banner->loading_ = false;
        if (banner->failure_) {
            Log::info("MainAdSdk: banner " + banner->unitId_ + " failed to load: " + *banner->failure_);
            fire(banner->callbacks.failedToLoad, *banner->failure_);
        } else {
            banner->loaded_ = true;
            Log::info("MainAdSdk: banner " + banner->unitId_ + " loaded (" + banner->layout_.describe() +
                      ")");
            fire(banner->callbacks.loaded);
        }
    }
}

}  // namespace engine
