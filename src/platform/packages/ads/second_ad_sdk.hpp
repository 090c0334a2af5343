#pragma once
// A local stand-in for the second ad network's SDK, which serves interstitials by placement
// name. It is initialised once with the application key and the player's consent; without
// consent every request it records carries "npa" = "1". Initialising and loading complete
// after delays of real time on a later frame and can be told to fail; a shown interstitial
// stays on screen until closed or until `showSeconds` have passed. Nothing reaches a network.
//
// The listener's functions run on the main thread at the start of a frame (or inside
// closeShowing); whoever sets them must capture engine::Ref, not raw pointers.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/packages/ads/ad_request.hpp"

namespace engine {

class World;

class SecondAdSdk final : public FrameSystem {
public:
    struct Listener {
        std::function<void(bool ok, const std::string& error)> initialized;
        std::function<void(const std::string& placement)> interstitialReady;
        std::function<void(const std::string& placement, const std::string& error)> interstitialLoadFailed;
        std::function<void(const std::string& placement)> interstitialOpened;
        std::function<void(const std::string& placement)> interstitialClosed;
    };
    struct Simulation {
        float initDelay = 0.5f;
        float loadDelay = 1.0f;
        float showSeconds = 3.0f;  // 0 = stays until closeShowing
    };

    explicit SecondAdSdk(World& world);
    ~SecondAdSdk() override;
    SecondAdSdk(const SecondAdSdk&) = delete;
    SecondAdSdk& operator=(const SecondAdSdk&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    /// Starts initialising with the application key and the consent choice (once; later calls
    /// are ignored).
    void init(std::string appKey, bool consent);
    bool isInitialized() const { return initialized_; }
    bool hasConsent() const { return consent_; }
    /// Requests an interstitial for `placement`; ready or failed on a later frame.
    void loadInterstitial(const std::string& placement);
    bool isInterstitialReady(const std::string& placement) const;
    /// Shows the ready interstitial of `placement`; false when none is ready or one is showing.
    bool showInterstitial(const std::string& placement);

    // --- Simulation controls (tests and scripts) -------------------------------------------
    Simulation& simulation() { return simulation_; }
    /// Later loads fail with `reason` (nullopt: they succeed again).
    void setLoadFailure(std::optional<std::string> reason) { loadFailure_ = std::move(reason); }
    /// The next init fails with `reason`.
    void setInitFailure(std::optional<std::string> reason) { initFailure_ = std::move(reason); }
    bool isShowing() const { return !showing_.empty(); }
    const std::string& showingPlacement() const { return showing_; }
    void closeShowing();
    const std::vector<AdRequestRecord>& requests() const { return requests_; }

    void beginFrame() override;

private:
    enum class State { Loading, Ready, Failed };
    struct Slot {
        State state = State::Loading;
        double due = 0.0;
        std::optional<std::string> failure;
    };
    double now() const;
    template <class F, class... A>
    void notify(F Listener::*which, A&&... args);

    World& world_;
    Simulation simulation_;
    Listener listener_;
    std::string appKey_;
    bool consent_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    double initDue_ = 0.0;
    std::optional<std::string> initFailure_;
    std::optional<std::string> pendingInitFailure_;
    std::optional<std::string> loadFailure_;
    std::map<std::string, Slot> slots_;
    std::string showing_;
    double showDue_ = -1.0;
    std::vector<AdRequestRecord> requests_;
};

}  // namespace engine
