#pragma once
// The on-foot player of the combat tests: flat ground, the character on layer 8 with its capsule,
// the player controller and the inventory, and a main camera at its eyes. Input comes from a
// scripted source; the world runs at the fixed 1/60 s frame. Built in one batch, so every field
// is set before onCreate. Two outfits:
//  - walking (the default): a 0.4 m capsule, eyes at 1.75 m, the body's turning, the footstep
//    loop and the voice, the weapon root's and the head's animators;
//  - armed(): guns of the game's own kind under the camera firing through one barrel, a grenade
//    hand, and a save file (in a scratch data directory) that says which guns are unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/generic_shooter.hpp"
#include "combat/playercontroller.hpp"
#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "session/game_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace game_fixture {

/// A box collider named `name` of `size` centred at `pos`.
engine::GameObject& box(engine::World& w, const std::string& name, engine::Vector3 pos, engine::Vector3 size);

/// Writes a save file whose guns are unlocked as `unlocked` says.
void saveGuns(const std::vector<bool>& unlocked);

struct OnFootOptions {
    engine::Vector3 at{0, 0.05f, 0};
    bool withGround = true;
    bool withController = true;
    /// The weapon tests' outfit in place of the walking one.
    bool armed = false;
    std::vector<bool> unlocked = {true, true, true, true, true, true, true};
    int currentGun = 1;
    int guns = 7;
    int magazine = 20;
    int reserve = 200;
    float fireLength = 0.2f;
    float reloadLength = 1.0f;
};

/// The walking outfit at `at`.
OnFootOptions walking(engine::Vector3 at = {0, 0.05f, 0}, bool withGround = true);
/// The armed outfit at the origin.
OnFootOptions armed();

struct OnFootPlayer {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    engine::World world;
    engine::ScriptedInput* input = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* camera = nullptr;
    engine::CharacterController* cc = nullptr;
    patrol::playercontroller* pc = nullptr;
    patrol::weaponselector* inventory = nullptr;
    // Walking
    patrol::playerrotate* rotate = nullptr;
    engine::AudioSource* loop = nullptr;
    engine::AudioSource* shots = nullptr;
    engine::Animator* weaponAnimator = nullptr;
    // Armed
    engine::weaponkit::RayFirer* barrel = nullptr;
    engine::GameObject* thrower = nullptr;
    std::vector<patrol::genericShooter*> guns;
    std::vector<engine::AudioSource*> sources;

    explicit OnFootPlayer(const OnFootOptions& o = {});

    void run(float seconds) { world.runFor(seconds); }
    void frames(int n) { world.runFrames(n); }
    float time() const { return static_cast<float>(world.clock().time); }
    engine::Vector3 position() const { return character->transform().position(); }
    /// The gun whose object is drawn, -1 for none, -2 for two at once.
    int drawnSlot() const;
    patrol::genericShooter& gun(int slot) { return *guns[static_cast<size_t>(slot)]; }
    /// Runs until the draw of the first selection is done (0.5 s and the ready animation).
    void drawFirst() { world.runFor(1.0f); }

private:
    void dressWalking();
    void dressArmed(const OnFootOptions& o);
};

}  // namespace game_fixture
