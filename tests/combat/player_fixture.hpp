/*
 * Builds the player and his surroundings in one constructor, which clears the shared game status,
 * creates the objects inside a single batch and links the controller to its camera, animators and
 * sound sources before the batch ends. A test then sets input or fields and steps the world
 * through the small helpers. The world owns the objects, and the pointers here merely refer to
 * them.
 */
#pragma once
// The smallest scene the on-foot player runs in: flat ground, the character with its capsule,
// look and inventory, two animators, a loop and a one-shot sound source, and a main camera under
// the character. Input comes from a scripted source; the world runs at the fixed 1/60 s frame.
#include <gtest/gtest.h>

#include <string>

#include "combat/playercontroller.hpp"
#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "session/game_manager.hpp"
#include "support/log_capture.hpp"

namespace player_fixture {

// The position is the centre and the size is the full extent, so the ground at y = -0.5 with a
// height of 1 has its top at y = 0.
inline engine::GameObject& box(engine::World& w, const std::string& name, engine::Vector3 pos,
                               engine::Vector3 size) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    return o;
}

// The log capture is declared before the world and so is destroyed after it, which lets it hear
// messages from both the building and the tearing down. The pointers to the character and its
// parts dangle once that object is destroyed, and position() must not be called after that.
struct Player {
    testing_support::LogCapture log;
    engine::World world;
    engine::ScriptedInput* input = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* camera = nullptr;
    patrol::playercontroller* pc = nullptr;
    patrol::playerrotate* rotate = nullptr;
    engine::CharacterController* cc = nullptr;
    engine::AudioSource* loop = nullptr;
    engine::AudioSource* shots = nullptr;
    engine::Animator* weaponAnimator = nullptr;

    explicit Player(engine::Vector3 at = {0, 0.05f, 0}, bool withGround = true) {
        // The game manager is shared by all tests in the process, so a loss left over from an
        // earlier one would otherwise carry into this world.
        patrol::GameManager::Instance().GameStatus.reset();
        input = &world.service<engine::ScriptedInput>();
        // Components added inside the batch do not start until it ends, so the controller finds
        // its camera, weapon root, head and sources already set.
        world.beginBatch();
        if (withGround) box(world, "Ground", {0, -0.5f, 0}, {200, 1, 200});
        character = &world.createObject("Player");
        character->setLayer(8);
        character->transform().setPosition(at);
        cc = &character->addComponent<engine::CharacterController>();
        cc->setRadius(0.4f);
        cc->setHeight(2.0f);
        // A centre at half the 2 m height puts the feet at the object's origin, so position().y is
        // the height of the feet.
        cc->setCenter({0, 1, 0});
        loop = &character->addComponent<engine::AudioSource>();
        loop->playOnAwake = false;
        shots = &world.createObject("Voice", character).addComponent<engine::AudioSource>();
        shots->playOnAwake = false;
        auto& weapons = world.createObject("WeaponRoot", character);
        weaponAnimator = &weapons.addComponent<engine::Animator>();
        auto& headObject = world.createObject("Head", character);
        headObject.addComponent<engine::Animator>();
        camera = &world.createObject("Camera", character);
        camera->setTag("MainCamera");
        camera->transform().setLocalPosition({0, 1.75f, 0});
        camera->addComponent<engine::Camera>();
        pc = &character->addComponent<patrol::playercontroller>();
        rotate = &character->addComponent<patrol::playerrotate>();
        character->addComponent<patrol::weaponselector>();
        pc->mycamera = &camera->transform();
        pc->recoilCamera = camera;
        pc->weaponroot = &weapons;
        pc->head = &headObject;
        pc->myAudioSource = loop;
        pc->myAudioSource2 = shots;
        // Leaves out the layer given to the character above, so a ray cast with this mask cannot
        // hit the player's own capsule.
        pc->mask = ~engine::layerBit(8);
        world.endBatch();
    }

    void run(float seconds) { world.runFor(seconds); }
    void frames(int n) { world.runFrames(n); }
    float time() const { return static_cast<float>(world.clock().time); }
    engine::Vector3 position() const { return character->transform().position(); }
};

}  // namespace player_fixture
