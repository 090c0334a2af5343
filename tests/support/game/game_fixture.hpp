#pragma once
// The game's test fixture: a headless world with its own scratch data directory and a log
// capture, the session set as the menus would, and the pieces every hand-built gameplay scene
// shares (the level controller's object, the on-foot rig, buttons that count their presses,
// bodies that gravity leaves alone, a stand-in ad manager, analytics switched on). The scene
// rigs of this folder (level_rig.hpp, vehicle_rig.hpp, checkpoint_rig.hpp) build on it; the
// bodies live in the .cpp files beside them, built once into the game's test support library.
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
    void ShowInterstitialAd() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowLargeBanner(int, int, int, int) override;
    void HideBigBanner() override;
    bool ShowRewardedAd(engine::Component*) override;
    bool ShowRewardedInterstitialAd(engine::Component*) override;
    bool IsRewardedVideoReady() const override;
    int count(const std::string& call) const;
};

/// Angles compared as directions: 359.99 and 0 are the same heading.
void expectSameAngles(const engine::Vector3& actual, const engine::Vector3& expected);

void expectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-3f);

/// A headless world for one test. The world is torn down first, the scratch directory it may
/// still write to last.
struct GameWorld {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    engine::World world;

    GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // --- Setting up ------------------------------------------------------------------------
    /// The session record as the menus leave it before the gameplay scene loads.
    static void seedSession(int mode, int level, int vehicle = 1);
    /// Analytics as after an accepted consent; the client answers within two frames.
    void enableAnalytics();
    /// The stand-in ad manager, living across scene loads as the real one does.
    FakeAdManager& installAdManager();

    // --- Building the scene ------------------------------------------------------------------
    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true);
    /// The level controller's object; the player-mode switcher goes on it first when asked for.
    patrol::LevelManager& levelController(patrol::ChangePlayerMode** switcher = nullptr);
    /// The on-foot rig with the character inside it, handed to the level controller (and to
    /// the switcher when there is one).
    engine::GameObject& addPlayerRig(patrol::LevelManager& lm, engine::GameObject*& character,
                                     bool active = true, patrol::ChangePlayerMode* switcher = nullptr);
    /// A button whose presses are counted in `presses` (and the scaled time of the last one
    /// kept in `pressedAt`) instead of doing what the scene's binding would, so a test decides
    /// what a press leads to.
    engine::GameObject& countedButton(const std::string& name, int& presses,
                                      engine::GameObject* parent = nullptr, bool active = true,
                                      double* pressedAt = nullptr);
    /// A body that gravity leaves alone, so a test moves it by setting its position; with a
    /// 1 m box collider when it has to enter trigger volumes.
    static engine::Rigidbody& addBody(engine::GameObject& object, bool kinematic, bool withBox = false);

    // --- Reading and driving the world --------------------------------------------------------
    patrol::GameManager& gm() { return patrol::GameManager::Instance(); }
    engine::PreferenceStore& prefs() { return world.service<engine::PreferenceStore>(); }
    std::vector<std::string> events();
    bool sent(const std::string& event);
    double now() const { return world.clock().time; }
    /// Runs frames until `seconds` of scaled time have passed.
    void runScaled(double seconds);
    /// Runs frames until `done` holds, at most `limit` real seconds; the scaled time it took.
    double runUntil(const std::function<bool()>& done, double limit = 10.0);
    /// Runs frames until `done` holds, at most `limit` scaled seconds; the scaled time it took.
    double secondsUntil(const std::function<bool()>& done, double limit = 10.0);
};

}  // namespace game_fixture
