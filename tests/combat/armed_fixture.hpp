/*
 * Builds a complete armed-player scene in the ArmedPlayer constructor, shaped by an Options value.
 * The constructor resets the shared GameManager first, then points storage at the scratch
 * directory and writes the save, and after that creates the ground, character, camera, barrel,
 * grenade hand and guns. A test then feeds the scripted input, advances the world and reads the
 * results through the raw pointers kept as members. Those pointers refer to objects the world
 * holds, so they are good only while the world and the object in question exist.
 */
#pragma once
// The smallest armed player: a character with the inventory, guns of the game's own kind under
// its camera firing through one barrel, a grenade hand, and a save file (in a scratch data
// directory) that says which guns are unlocked. Input comes from a scripted source; the world
// runs at the fixed 1/60 s frame. Built in one batch, so every field is set before onCreate.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/generic_shooter.hpp"
#include "combat/playercontroller.hpp"
#include "combat/weaponselector.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/weaponkit/grenade_thrower.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/save_load_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace armed {

/// Writes a save file whose guns are unlocked as `unlocked` says.
inline void saveGuns(const std::vector<bool>& unlocked) {
    // The default record supplies the other fields, while Guns is replaced by a fresh list, so the
    // file holds exactly one entry per flag in `unlocked`. The ASSERT ends this helper and not the
    // test that called it, so a failed save is reported but the scene is still built.
    patrol::GameData d = patrol::GameData::defaultRecord();
    d.Guns = patrol::RecordList<patrol::PlayerGun>{};
    for (bool u : unlocked) d.Guns->push_back(patrol::PlayerGun{u, 100});
    std::filesystem::create_directories(patrol::SaveLoadManager::workOutDataPath());
    ASSERT_TRUE(patrol::SaveLoadManager::SaveDate(d));
}

// `guns` sets how many gun objects are built and `unlocked` how many gun records are saved.
// Nothing ties the two together, so a test that changes one has to consider the other. The two
// lengths are in seconds.
struct Options {
    std::vector<bool> unlocked = {true, true, true, true, true, true, true};
    int currentGun = 1;
    int guns = 7;
    int magazine = 20;
    int reserve = 200;
    float fireLength = 0.2f;
    float reloadLength = 1.0f;
    bool withController = true;
};

// Members are destroyed in reverse order, so the world goes before the log capture and the scratch
// directory, both of which outlive everything created in it.
struct ArmedPlayer {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    engine::World world;
    engine::ScriptedInput* input = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* camera = nullptr;
    patrol::playercontroller* pc = nullptr;
    patrol::weaponselector* inventory = nullptr;
    engine::weaponkit::RayFirer* barrel = nullptr;
    engine::GameObject* thrower = nullptr;
    std::vector<patrol::genericShooter*> guns;
    std::vector<engine::AudioSource*> sources;

    explicit ArmedPlayer(const Options& o = {}) {
        // A fixed seed makes whatever draws on engine::Random repeat from run to run.
        engine::Random::seed(11);
        // GameManager is a singleton that outlives this world, so a status or auto fire left by an
        // earlier test would otherwise carry over into this one.
        auto& gm = patrol::GameManager::Instance();
        gm.GameStatus.reset();
        gm.isFire = false;
        gm.CurrentGun = o.currentGun;
        // The path has to be set before saveGuns, which writes under the data directory, and the
        // file has to be on disk before the DataHandler object is created below.
        world.service<engine::DataDirectory>().setPath(dir.path());
        saveGuns(o.unlocked);
        input = &world.service<engine::ScriptedInput>();
        world.beginBatch();
        world.createObject("DataHandler").addComponent<patrol::DataHandler>();
        auto& ground = world.createObject("Ground");
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, and the character
        // starts 0.05 above it.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
        character = &world.createObject("Player");
        character->setTag("Player");
        character->setLayer(8);
        character->transform().setPosition({0, 0.05f, 0});
        auto& cc = character->addComponent<engine::CharacterController>();
        cc.setCenter({0, 1, 0});
        // Without the controller `pc` stays null, so a test that sets withController to false must
        // not use it.
        if (o.withController) pc = &character->addComponent<patrol::playercontroller>();
        inventory = &character->addComponent<patrol::weaponselector>();
        // The camera hangs on the character at 1.6 above its feet, and the barrel, the grenade
        // hand and the guns hang on the camera, so they all follow where the player looks.
        camera = &world.createObject("Camera", character);
        camera->setTag("MainCamera");
        camera->transform().setLocalPosition({0, 1.6f, 0});
        camera->addComponent<engine::Camera>();
        if (pc != nullptr) {
            pc->mycamera = &camera->transform();
            pc->recoilCamera = camera;
        }
        auto& barrelObject = world.createObject("Barrel", camera);
        barrel = &barrelObject.addComponent<engine::weaponkit::RayFirer>();
        // The rays hit every layer except 8, the one given to the character above. The barrel sits
        // inside the player, so the two numbers must stay the same or shots could stop on the
        // player's own collider.
        barrel->mask = ~engine::layerBit(8);
        auto& crosshair = world.createObject("Crosshair");
        inventory->AIM = &crosshair;
        auto& aimButton = world.createObject("AimBtn");
        inventory->AimBtn = &aimButton;
        thrower = &world.createObject("GrenadeThrower", camera);
        thrower->addComponent<engine::Animation>().clip = engine::makeAnimationClip("throw", 0.8f);
        thrower->addComponent<engine::weaponkit::GrenadeThrower>().inventory = inventory;
        // The hand starts put away, so its active flag shows whether a throw is under way.
        thrower->setActive(false);
        // Weapons, guns and sources grow together, so index i means the same gun in all three,
        // while the object names count from 1: slot 0 is "Gun1".
        for (int i = 0; i < o.guns; ++i) {
            auto& gun = world.createObject("Gun" + std::to_string(i + 1), camera);
            gun.addComponent<engine::Animation>();
            auto& sh = gun.addComponent<patrol::genericShooter>();
            sh.currentammo = o.magazine;
            sh.ammo = o.reserve;
            // The clip is lengthened by the speed it plays at, so that it lasts fireLength in
            // play. At a speed of 2, a fireLength of 0.2 gives a 0.4 s clip that is over in 0.2 s.
            sh.fireAnim =
                engine::makeAnimationClip("fire" + std::to_string(i), o.fireLength * sh.fireAnimSpeed);
            sh.reloadAnim = engine::makeAnimationClip("reload" + std::to_string(i), o.reloadLength);
            sh.readyAnim = engine::makeAnimationClip("ready" + std::to_string(i), 0.3f);
            sh.hideAnim = engine::makeAnimationClip("hide" + std::to_string(i), 0.3f);
            auto& source = gun.addComponent<engine::AudioSource>();
            source.playOnAwake = false;
            sh.myAudioSource = &source;
            sh.emptySound = engine::makeClip("empty", 0.3f);
            sh.rayfirer = &barrelObject;
            sh.player = character;
            sh.grenadethrower = thrower;
            inventory->Weapons.emplace_back(&gun.transform());
            guns.push_back(&sh);
            sources.push_back(&source);
        }
        world.endBatch();
    }

    /// The gun whose object is drawn, or null.
    int drawnSlot() const {
        // The result is an index into `guns`; -1 comes back when no gun object is active.
        int found = -1;
        for (size_t i = 0; i < guns.size(); ++i) {
            if (guns[i]->gameObject().activeSelf()) {
                // A second active gun gives -2, which matches no slot, so a test expecting one gun
                // fails when a switch leaves two out.
                if (found >= 0) return -2;  // two guns out at once
                found = static_cast<int>(i);
            }
        }
        return found;
    }
    // The slot is not checked: it must lie from 0 to guns.size() - 1.
    patrol::genericShooter& gun(int slot) { return *guns[static_cast<size_t>(slot)]; }
    /// Runs until the draw of the first selection is done (0.5 s and the ready animation).
    void drawFirst() { world.runFor(1.0f); }
};

}  // namespace armed
