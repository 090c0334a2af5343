/*
 * Drives a dog by stick axes and button calls in a simulated world, then reads back its speed,
 * height and state and the health of what it attacks. The fixture builds a floor and a dog with
 * capsule, rigid body and controller afresh for each test; a test adds the level manager, targets
 * or a jaw itself when it needs them. Delayed effects are checked by running the world to just
 * short of the moment and then to just past it.
 */
#include <gtest/gtest.h>

#include "enemies/deer_controllers.hpp"
#include "enemies/dog_jaw.hpp"
#include "missions/kill_target.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/game_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using engine::Vector3;
using patrol::DeerControllers;
using patrol::DeerState;

class DogTest : public ::testing::Test {
protected:
    DogTest() {
        // The storage path is set before any object exists, so components created later find the
        // scratch directory already in place.
        world.service<engine::DataDirectory>().setPath(dir.path());
        auto& ground = world.createObject("Ground");
        // The box is 1 thick and centred at -0.5, so its top is at y = 0; the height checks below
        // count from there.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
        dogObject = &world.createObject("Dog");
        auto& capsule = dogObject->addComponent<engine::CapsuleCollider>();
        capsule.setCenter({0, 0.5f, 0});
        capsule.setRadius(0.3f);
        capsule.setHeight(1.0f);
        body = &dogObject->addComponent<engine::Rigidbody>();
        body->setMass(30.0f);
        body->setConstraints(engine::kFreezeRotation);
        dog = &dogObject->addComponent<DeerControllers>();
        dog->moveSpeed = 10.0f;
    }
    // Only the tests about losing the level call this; the others run without a level manager.
    void levelController() { world.createObject("LevelManager").addComponent<patrol::LevelManager>(); }

    // Declared before the world so that it is destroyed after it: the directory outlives
    // everything that was pointed at it.
    testing_support::ScratchDir dir;
    engine::World world;
    // Initialised from the world, so it has to stay below it in the declaration order.
    engine::ScriptedInput& input = world.service<engine::ScriptedInput>();
    engine::GameObject* dogObject = nullptr;
    engine::Rigidbody* body = nullptr;
    DeerControllers* dog = nullptr;
};

TEST_F(DogTest, TheStickForwardRunsTheDogAlongItsFacingAtItsSpeed) {
    input.setAxis("Vertical", 1.0f);
    world.runFor(1.5f);
    EXPECT_NEAR(body->velocity().z, 10.0f, 0.3f);
    // At full speed 1.5 s would cover 15, so 8 leaves room for the dog to gather speed.
    EXPECT_GT(dogObject->transform().position().z, 8.0f);
    EXPECT_NEAR(dogObject->transform().position().y, 0.0f, 0.05f) << "kept on the floor";
}

// Which stick positions move the dog, and the drag that holds a stopped dog.
TEST_F(DogTest, StickBackOrSidewaysAloneDoesNotMoveTheDog) {
    struct Case {
        const char* name;
        float vertical, horizontal;
    };
    // Both cases run on the same dog, so each one sets both axes; otherwise the stick back of the
    // first would still be held in the second.
    for (const Case& c : {Case{"stick back", -1.0f, 0.0f}, Case{"stick left", 0.0f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        input.setAxis("Vertical", c.vertical);
        input.setAxis("Horizontal", c.horizontal);
        world.runFor(1.0f);
        EXPECT_EQ(dog->moveAmount(), 0.0f);
        EXPECT_LT(body->velocity().magnitude(), 0.05f);
        EXPECT_EQ(body->drag, DeerControllers::kStoppedDrag);
    }
}

TEST_F(DogTest, TheGroundProbeFindsAFloorAt1_8ButNotAt2) {
    struct Case {
        float below;
        bool found;
    };
    for (const Case c : {Case{1.8f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE("floor " + std::to_string(c.below) + " below");
        // Kinematic, so that gravity does not change the height under test during the two frames.
        body->setKinematic(true);
        dogObject->transform().setPosition({0, c.below, 0});
        world.runFrames(2);
        dog->FlyBtnPress();  // the probe decides whether a take-off is possible
        EXPECT_EQ(dog->curState == DeerState::flying, c.found);
        EXPECT_EQ(dog->states.onGround, c.found);
        if (c.found) {
            EXPECT_NEAR(dogObject->transform().position().y, 0.0f, 1e-3f) << "snapped down onto the floor";
            // The second press lands the dog again. Without it the next case would start in
            // flight, and its press would end the flight instead of asking the probe for a
            // take-off.
            dog->FlyBtnPress();
        } else {
            EXPECT_NEAR(dogObject->transform().position().y, 2.0f, 1e-3f);
        }
    }
}

TEST_F(DogTest, FlyingHoversAboutNineteenUpAndPressingAgainLandsIt) {
    // The dog first settles on the floor, because a take-off needs the probe to find ground.
    world.runFor(0.5f);
    dog->FlyBtnPress();
    ASSERT_EQ(dog->curState, DeerState::flying);
    world.runFor(20.0f);
    EXPECT_NEAR(dogObject->transform().position().y, 19.0f, 0.3f);
    input.setAxis("Vertical", 1.0f);
    world.runFor(1.0f);
    EXPECT_GT(body->velocity().z, 5.0f) << "the stick steers in the air";
    dog->FlyBtnPress();
    EXPECT_EQ(dog->curState, DeerState::normal);
    world.runFor(4.0f);
    EXPECT_NEAR(dogObject->transform().position().y, 0.0f, 0.05f);
}

TEST_F(DogTest, DeathFailsTheLevelAQuarterSecondLaterAndOnlyOnce) {
    levelController();
    testing_support::LogCapture log;
    world.runFrames(1);
    dog->Die();
    dog->Die();
    EXPECT_TRUE(dog->isDead());
    EXPECT_EQ(dog->moveSpeed, 0.0f);
    // Death takes effect after 0.25 s: at 0.2 s the level still stands, and at 0.3 s it is lost.
    // The log count of 1 shows that the second Die() did not start another failure.
    world.runFor(0.2f);
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
    world.runFor(0.1f);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    EXPECT_EQ(log.count("LeveleManager_OnLevelCheck_Event_Called"), 1);
}

TEST_F(DogTest, ADogRevivedBeforeItsDeathTakesEffectDoesNotFailTheLevel) {
    levelController();
    world.runFrames(1);
    dog->Die();
    // Revived at 0.1 s, inside the quarter second. The further second runs well past the moment of
    // failure, so a check left pending would show.
    world.runFor(0.1f);
    dog->Revive();
    world.runFor(1.0f);
    EXPECT_FALSE(dog->isDead());
    EXPECT_EQ(dog->moveSpeed, DeerControllers::kReviveSpeed);
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
}

// The bite reaches what stands just ahead, the pounce further; each hurts a body once, and only
// on the layers the dog attacks, when the jaws close rather than when the button is pressed.
TEST_F(DogTest, TheBiteAndThePounceHurtWhatIsInReachAheadWhenTheJawsClose) {
    constexpr int kEnemyLayer = 11;
    // A mask with one bit per layer: bit 11 is set, so layer 0, where the bystander stands, is not
    // attacked.
    dog->attackTargets = 1u << kEnemyLayer;
    // Builds a target with a body capsule and a head sphere on a child object, while the health
    // sits on the parent. An attack that counted colliders instead of bodies would take its damage
    // twice.
    const auto standing = [&](const char* name, Vector3 at, int layer) -> patrol::KillTarget& {
        auto& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<engine::CapsuleCollider>().setCenter({0, 0.9f, 0});
        auto& head = world.createObject("Head", &o);  // a second collider of the same body
        head.setLayer(layer);
        head.transform().setLocalPosition({0, 1.7f, 0});
        head.addComponent<engine::SphereCollider>().setRadius(0.2f);
        return o.addComponent<patrol::KillTarget>();
    };
    // Each position isolates one reason for being hit or spared: Far is beyond the bite but within
    // the pounce, Behind mirrors Near at the same distance, and Bystander is as far ahead as Near
    // but on another layer.
    patrol::KillTarget& near = standing("Near", {0, 0, 1.2f}, kEnemyLayer);
    patrol::KillTarget& far = standing("Far", {0.5f, 0, 2.6f}, kEnemyLayer);
    patrol::KillTarget& behind = standing("Behind", {0, 0, -1.2f}, kEnemyLayer);
    patrol::KillTarget& bystander = standing("Bystander", {-0.4f, 0, 1.2f}, 0);
    world.runFor(0.2f);
    testing_support::LogCapture log;

    dog->Attack1();
    // Together with the next run this brackets the bite: no damage 0.1 s after the press, all of
    // it by 0.3 s.
    world.runFor(0.1f);
    EXPECT_FLOAT_EQ(near.health, 100.0f) << "not yet: the jaws are still open";
    world.runFor(0.2f);
    EXPECT_FLOAT_EQ(near.health, 100.0f - DeerControllers::kBite.damage) << "once, for two colliders";
    EXPECT_FLOAT_EQ(far.health, 100.0f) << "out of the bite's reach";
    EXPECT_TRUE(log.contains("Dog bit Near"));

    dog->Attack2();
    world.runFor(0.6f);
    EXPECT_FLOAT_EQ(far.health, 100.0f - DeerControllers::kPounce.damage) << "the pounce lands on it";
    EXPECT_FLOAT_EQ(behind.health, 100.0f);
    EXPECT_FLOAT_EQ(bystander.health, 100.0f) << "not on a layer the dog attacks";

    // Read afresh rather than worked out, since Near also stands ahead of the dog during the
    // pounce and may have lost more than the bite's damage.
    const float left = near.health;
    dog->Die();
    dog->Attack1();
    world.runFor(0.4f);
    EXPECT_FLOAT_EQ(near.health, left) << "a dead dog bites nothing";
}

TEST_F(DogTest, TheJawOffersThePickUpButtonWhileSomethingToPickUpIsInReach) {
    auto& button = world.createObject("PickBtn");
    // Starts hidden, so that its showing later can only come from the jaw.
    button.setActive(false);
    auto& jawObject = world.createObject("Jaw", dogObject);
    jawObject.transform().setLocalPosition({0, 0.5f, 0.6f});
    jawObject.addComponent<engine::SphereCollider>().setTrigger(true);
    auto& jaw = jawObject.addComponent<patrol::DogJaw>();
    jaw.pickbtn = &button;
    EXPECT_EQ(patrol::DogJaw::instance(), &jaw);

    auto& bone = world.createObject("Bone");
    bone.setTag(patrol::DogJaw::kPickUpTag);
    // Kinematic bodies stay where they are put instead of falling out of the jaw's reach.
    bone.addComponent<engine::Rigidbody>().setKinematic(true);
    bone.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    bone.transform().setPosition({0, 0.5f, 0.6f});
    // The crate lies in the same place as the bone but carries no pick-up tag.
    auto& crate = world.createObject("Crate");
    crate.addComponent<engine::Rigidbody>().setKinematic(true);
    crate.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    crate.transform().setPosition({0, 0.5f, 0.6f});
    world.runFor(0.2f);
    EXPECT_TRUE(button.activeSelf());

    crate.transform().setPosition({20, 0.5f, 0});  // any collider leaving hides the button
    bool hidden = false;
    // Looks after every frame and stops at the first hidden one, because the bone soon brings the
    // button back and a single look after a longer run could miss the gap.
    for (int frame = 0; frame < 6 && !hidden; ++frame) {
        world.runFrames(1);
        hidden = !button.activeSelf();
    }
    EXPECT_TRUE(hidden) << "the crate's leaving hides it, though the bone is still in reach";
    // The bone, still in reach, shows it again on the next contact step.
    world.runFor(0.1f);
    EXPECT_TRUE(button.activeSelf());
    // With the bone gone as well, nothing is left in reach to show the button again, so this time
    // it stays hidden.
    bone.transform().setPosition({-20, 0.5f, 0});
    world.runFor(0.1f);
    EXPECT_FALSE(button.activeSelf());

    // Switching the jaw off has to clear the shared instance, or callers would go on reaching a
    // jaw that is not active.
    jawObject.setActive(false);
    EXPECT_EQ(patrol::DogJaw::instance(), nullptr);
}

}  // namespace
