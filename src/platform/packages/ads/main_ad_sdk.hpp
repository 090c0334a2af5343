#pragma once
// A local stand-in for the main ad network's SDK: interstitials, rewarded videos, rewarded
// interstitials, app-open adverts and banners (adaptive top banner or an exact size and place).
// Nothing reaches a network. Initialising and loading complete after configurable delays of
// real time, on a later frame; a load can be told to fail per kind. A load requested while the
// SDK is still initialising completes after the initialisation; one requested before
// initialise() was ever called fails. Showing a full-screen
// advert puts it on screen (isShowing) until a test or script closes it, or until it closes
// itself after `showSeconds` of real time, which counts as watched to the end: rewarded kinds
// then pay through `earnedReward` before `closed`. Every request is recorded with its extras
// and logged.
//
// What the player sees is drawn by AdOverlay: a full-screen panel that takes every tap while an
// advert is on screen (its X closes it early), and placeholders where banners are.
//
// Callbacks run on the main thread at the start of a frame (or inside closeShowing). The
// advert objects are owned by the caller through shared_ptr; dropping one or calling destroy()
// guarantees none of its callbacks runs again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/packages/ads/ad_request.hpp"

namespace engine {

class World;
class MainAdSdk;

/// One full-screen advert of the main SDK.
class FullScreenAd {
    struct Key {};

public:
    enum class State { Idle, Loading, Loaded, FailedToLoad, Showing, Used, Destroyed };
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string& reason)> failedToShow;
        std::function<void(const AdReward& reward)> earnedReward;
        std::function<void()> impression;
        std::function<void(const std::string& currency, long long valueMicros)> paid;
    };

    FullScreenAd(Key, MainAdSdk& sdk, AdKind kind, std::string unitId, std::string detail);

    /// Set by the owner before loading.
    Callbacks callbacks;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    /// Starts loading; `loaded` or `failedToLoad` follows on a later frame.
    void load(const AdRequest& request);
    /// Puts a loaded advert on screen. False (with `failedToShow`) when it is not loaded or
    /// another full-screen advert is showing.
    bool show();
    /// Forgets the advert: no callback of it runs again.
    void destroy();

private:
    friend class MainAdSdk;
    MainAdSdk* sdk_;
    AdKind kind_;
    std::string unitId_;
    std::string detail_;
    State state_ = State::Idle;
    double due_ = 0.0;  // load completion, or self-close while showing
    bool openedSent_ = false;
    std::optional<std::string> failure_;
};

/// Where a banner goes: the adaptive full-width banner at the top edge, or an exact size at a
/// place measured from the top-left corner (density-independent units).
struct BannerLayout {
    bool adaptiveTop = true;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    static BannerLayout top() { return {}; }
    static BannerLayout at(int width, int height, int x, int y) { return {false, width, height, x, y}; }
    bool operator==(const BannerLayout&) const = default;
    std::string describe() const;
};

/// One banner view of the main SDK; visible once loaded unless hidden.
class BannerView {
    struct Key {};

public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
    };
    BannerView(Key, MainAdSdk& sdk, std::string unitId, BannerLayout layout);

    Callbacks callbacks;
    const std::string& unitId() const { return unitId_; }
    const BannerLayout& layout() const { return layout_; }
    void load(const AdRequest& request);
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    void destroy();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return sdk_ != nullptr && loaded_ && !hidden_; }

private:
    friend class MainAdSdk;
    MainAdSdk* sdk_;
    std::string unitId_;
    BannerLayout layout_;
    bool loading_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
    double due_ = 0.0;
    std::optional<std::string> failure_;
};

class MainAdSdk final : public FrameSystem {
public:
    /// How the simulation behaves; tests change these freely.
    struct Simulation {
        float initDelay = 0.5f;    // real seconds until initialise() completes
        float loadDelay = 1.0f;    // real seconds until a load completes
        float showSeconds = 3.0f;  // a full-screen advert closes itself after this; 0 = never
        AdReward reward;
        long long paidMicros = 1000;
    };

    explicit MainAdSdk(World& world);
    ~MainAdSdk() override;
    MainAdSdk(const MainAdSdk&) = delete;
    MainAdSdk& operator=(const MainAdSdk&) = delete;

    /// Starts initialising; `onComplete` runs on a later frame. Later calls only add callbacks
    /// (run at once when already initialised).
    void initialize(std::function<void()> onComplete);
    bool isInitialized() const { return initialized_; }

    /// A new full-screen advert of `kind` (not Banner) for `unitId`; `detail` is recorded with
    /// its requests (the app-open orientation).
    std::shared_ptr<FullScreenAd> createAd(AdKind kind, std::string unitId, std::string detail = {});
    std::shared_ptr<BannerView> createBanner(std::string unitId, BannerLayout layout);

    // --- Simulation controls (tests and scripts) -------------------------------------------
    Simulation& simulation() { return simulation_; }
    /// Every later load of `kind` fails with `reason`, until cleared.
    void setLoadFailure(AdKind kind, std::string reason);
    void clearLoadFailure(AdKind kind);
    bool isShowing() const { return showingAd() != nullptr; }
    /// The full-screen advert on screen, or null.
    FullScreenAd* showingAd() const;
    /// Closes the advert on screen; a rewarded one pays first when `watchedToEnd`.
    void closeShowing(bool watchedToEnd);
    /// The banners on screen now.
    std::vector<const BannerView*> visibleBanners() const;
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    void beginFrame() override;

private:
    friend class FullScreenAd;
    friend class BannerView;
    double now() const;
    void record(AdKind kind, const std::string& unitId, const AdRequest& request, const std::string& detail);
    std::optional<std::string> failureFor(AdKind kind) const;
    /// When a load started now completes: after initialisation, if that is still under way.
    double loadDue() const;
    /// Why a load started now fails: not initialised (nor initialising), or a set failure.
    std::optional<std::string> loadFailure(AdKind kind) const;
    void finishShowing(FullScreenAd& ad, bool watchedToEnd);
    template <class T>
    std::vector<std::shared_ptr<T>> live(std::vector<std::weak_ptr<T>>& list);

    World& world_;
    Simulation simulation_;
    bool initialized_ = false;
    bool initializing_ = false;
    double initDue_ = 0.0;
    std::vector<std::function<void()>> initCallbacks_;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::weak_ptr<FullScreenAd> showing_;
    std::vector<std::pair<AdKind, std::string>> failures_;
    std::vector<AdRequestRecord> requests_;
};

}  // namespace engine
