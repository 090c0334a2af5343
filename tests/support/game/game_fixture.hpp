#pragma once
// The game's test fixture: a headless world with its own scratch data directory and a log
// capture, the session set as the menus would, and the pieces every hand-built gameplay scene
// shares (the level controller's object, the on-foot rig, buttons that count their presses,
// bodies that gravity leaves alone, a stand-in ad manager, analytics switched on). The scene
// rigs of this folder (level_rig.hpp, vehicle_rig.hpp, checkpoint_rig.hpp) build on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "missions/level_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "services/ads_backend.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"
#include "vehicles/change_player_mode.hpp"

namespace game_fixture {

/// A stand-in ad manager that writes down what it is asked.
class FakeAdManager final : public engine::Behaviour, public patrol::AdsBackend {
public:
    std::vector<std::string> calls;
    void ShowInterstitialAd() override { calls.push_back("interstitial"); }
    void ShowBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hideBanner"); }
    void ShowLargeBanner(int, int, int, int) override { calls.push_back("bigBanner"); }
    void HideBigBanner() override { calls.push_back("hideBigBanner"); }
    bool ShowRewardedAd(engine::Component*) override { return false; }
    bool ShowRewardedInterstitialAd(engine::Component*) override { return false; }
    bool IsRewardedVideoReady() const override { return false; }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

/// Angles compared as directions: 359.99 and 0 are the same heading.
inline void expectSameAngles(const engine::Vector3& actual, const engine::Vector3& expected) {
    const engine::Quaternion a = engine::Quaternion::euler(actual);
    const engine::Quaternion e = engine::Quaternion::euler(expected);
    EXPECT_NEAR(engine::Quaternion::angle(a, e), 0.0f, 0.05f)
        << "angles " << actual.x << ", " << actual.y << ", " << actual.z;
}

inline void expectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A headless world for one test. The world is torn down first, the scratch directory it may
/// still write to last.
struct GameWorld {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    engine::World world;

    GameWorld() { world.service<engine::DataDirectory>().setPath(dir.path()); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // --- Setting up ------------------------------------------------------------------------
    /// The session record as the menus leave it before the gameplay scene loads.
    static void seedSession(int mode, int level, int vehicle = 1) {
        patrol::GameManager& gm = patrol::GameManager::Instance();
        gm.SessionStatus = 1;
        gm.currentMode = mode;
        gm.CurrentLevel = level;
        gm.CurrentBike = vehicle;
    }
    /// Analytics as after an accepted consent; the client answers within two frames.
    void enableAnalytics() {
        auto& client = world.service<engine::AnalyticsClient>();
        client.setCheckDelay(0.0f);
        client.checkAndFixDependenciesAsync([](const std::string& status) {
            if (status == engine::AnalyticsClient::kAvailable) patrol::CustomAnalytics::setReady();
        });
        world.runFrames(2);
    }
    /// The stand-in ad manager, living across scene loads as the real one does.
    FakeAdManager& installAdManager() {
        auto& manager = world.createObject("AdmobMediationManager");
        FakeAdManager& ads = manager.addComponent<FakeAdManager>();
        world.dontDestroyOnLoad(manager);
        return ads;
    }

    // --- Building the scene ------------------------------------------------------------------
    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true) {
        engine::GameObject& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    /// The level controller's object; the player-mode switcher goes on it first when asked for.
    patrol::LevelManager& levelController(patrol::ChangePlayerMode** switcher = nullptr) {
        engine::GameObject& root = make("LevelManager");
        if (switcher != nullptr) *switcher = &root.addComponent<patrol::ChangePlayerMode>();
        return root.addComponent<patrol::LevelManager>();
    }
    /// The on-foot rig with the character inside it, handed to the level controller (and to
    /// the switcher when there is one).
    engine::GameObject& addPlayerRig(patrol::LevelManager& lm, engine::GameObject*& character,
                                     bool active = true, patrol::ChangePlayerMode* switcher = nullptr) {
        engine::GameObject& rig = make("PlayerRig", nullptr, active);
        character = &make("PlayerMain", &rig);
        lm.PlayerMain = character;
        if (switcher != nullptr) switcher->player = &rig;
        return rig;
    }
    /// A button whose presses are counted in `presses` (and the scaled time of the last one
    /// kept in `pressedAt`) instead of doing what the scene's binding would, so a test decides
    /// what a press leads to.
    engine::GameObject& countedButton(const std::string& name, int& presses,
                                      engine::GameObject* parent = nullptr, bool active = true,
                                      double* pressedAt = nullptr) {
        engine::GameObject& o = make(name, parent, active);
        o.addComponent<engine::Button>().onClick.addListener([this, &presses, pressedAt] {
            ++presses;
            if (pressedAt != nullptr) *pressedAt = world.clock().time;
        });
        return o;
    }
    /// A body that gravity leaves alone, so a test moves it by setting its position; with a
    /// 1 m box collider when it has to enter trigger volumes.
    static engine::Rigidbody& addBody(engine::GameObject& object, bool kinematic, bool withBox = false) {
        if (withBox) object.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.setKinematic(kinematic);
        return body;
    }

    // --- Reading and driving the world --------------------------------------------------------
    patrol::GameManager& gm() { return patrol::GameManager::Instance(); }
    engine::PreferenceStore& prefs() { return world.service<engine::PreferenceStore>(); }
    std::vector<std::string> events() { return world.service<engine::AnalyticsClient>().sentEvents(); }
    bool sent(const std::string& event) {
        for (const auto& e : events()) {
            if (e == event) return true;
        }
        return false;
    }
    double now() const { return world.clock().time; }
    /// Runs frames until `seconds` of scaled time have passed.
    void runScaled(double seconds) {
        const double end = now() + seconds - 1e-6;
        while (now() < end) world.runFrames(1);
    }
    /// Runs frames until `done` holds, at most `limit` real seconds; the scaled time it took.
    double runUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double start = now();
        const double end = world.clock().unscaledTime + limit;
        while (!done() && world.clock().unscaledTime < end) world.runFrames(1);
        return now() - start;
    }
    /// Runs frames until `done` holds, at most `limit` scaled seconds; the scaled time it took.
    double secondsUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double start = now();
        while (!done() && now() - start < limit) world.runFrames(1);
        return now() - start;
    }
};

}  // namespace game_fixture
