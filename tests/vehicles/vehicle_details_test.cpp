/*
 * Checks small vehicle and character components one at a time: each test builds the few objects a
 * component works on, wires its fields and reads back what it changed. Some components act when
 * they are added or in their first frame, others on later frames or in a collision or trigger
 * callback. The tests call those callbacks directly instead of moving bodies into contact, which
 * fixes the order and number of hits. Choices such as the current character or bike go through the
 * game manager's instance, so they are written before the frame in which the component starts.
 */
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/game_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"
#include "vehicles/collision_script.hpp"
#include "vehicles/gangstaer_atv_animation.hpp"
#include "vehicles/quad_bike_ik.hpp"
#include "vehicles/rotate_script.hpp"
#include "vehicles/set_biker.hpp"
#include "vehicles/set_hele_texture.hpp"
#include "vehicles/set_wheel_collider.hpp"
#include "vehicles/unparent_script.hpp"
#include "vehicles/water_restart.hpp"

namespace {

using engine::AvatarIKGoal;
using engine::Vector3;

class VehicleDetails : public ::testing::Test {
protected:
    VehicleDetails() { world.service<engine::DataDirectory>().setPath(dir.path()); }
    // Declared before the world so that it outlives it, since the world's data directory points
    // here.
    testing_support::ScratchDir dir;
    engine::World world;
};

TEST_F(VehicleDetails, OnlyTheChosenCharactersRiderIsShown) {
    // Characters count from 1 and the rider list from 0, so character 3 must show the rider at
    // index 2.
    for (int chosen = 1; chosen <= 4; ++chosen) {
        SCOPED_TRACE("character " + std::to_string(chosen));
        patrol::GameManager::Instance().CurrentChracter = chosen;
        auto& bike = world.createObject("Bike");
        auto& setter = bike.addComponent<patrol::SetBiker>();
        std::vector<engine::GameObject*> riders;
        for (int i = 0; i < 4; ++i) {
            auto& r = world.createObject("Rider" + std::to_string(i + 1), &bike);
            // All riders start hidden, so a visible one must have been switched on by the
            // component.
            r.setActive(false);
            riders.push_back(&r);
            setter.Biker.emplace_back(&r);
        }
        world.runFrames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(riders[static_cast<size_t>(i)]->activeSelf(), i + 1 == chosen) << i;
        // Each round gets a new bike, so the setter starts again and reads the new choice.
        world.destroy(bike);
        world.runFrames(1);
    }
}

TEST_F(VehicleDetails, TheChosenHelicopterWearsItsPaintOnTheSharedMaterial) {
    // Bikes count from 1, so 2 selects `t[1]`. The middle entry differs from both the first and
    // the last, so a fixed or off-by-one index would fail.
    patrol::GameManager::Instance().CurrentBike = 2;
    // Test and component share this one material, so the new texture can be read through the
    // test's own pointer.
    auto material = std::make_shared<engine::Material>();
    auto& heli = world.createObject("Heli").addComponent<patrol::setHeleTexture>();
    heli.m = material;
    for (const char* paint : {"hele_blue", "hele_white", "hele_black"})
        heli.t.push_back(std::make_shared<engine::Texture>(paint, 64, 64));
    world.runFrames(1);
    ASSERT_TRUE(material->mainTexture());
    EXPECT_EQ(material->mainTexture(), heli.t[1]);
}

// Borrowed pointers to objects the world owns; they are valid only while that world lives and the
// objects are not destroyed.
struct IkRig {
    engine::GameObject* rider;
    engine::Animator* animator;
    engine::Transform* targets[4];  // right hand, left hand, right foot, left foot
};

// Builds a rider with an animator and four targets at different places: x is 1 for the right hand,
// 2 for the left hand, 3 for the right foot and 4 for the left foot. Two swapped limbs therefore
// give a wrong position instead of passing unnoticed.
IkRig ikRig(engine::World& world) {
    auto& rider = world.createObject("Rider");
    auto& animator = rider.addComponent<engine::Animator>();
    animator.ikPass = true;
    IkRig rig{&rider, &animator, {}};
    const char* names[] = {"Grip R", "Grip L", "Rest R", "Rest L"};
    for (int i = 0; i < 4; ++i) {
        auto& t = world.createObject(names[i]).transform();
        t.setPosition({static_cast<float>(i + 1), 1, 0});
        rig.targets[i] = &t;
    }
    return rig;
}

TEST_F(VehicleDetails, ThePinnedRidersLimbsFollowTheirGripsAndRests) {
    IkRig rig = ikRig(world);
    auto& ik = rig.rider->addComponent<patrol::QuadBikeIK>();
    ik.rightHandTarget = rig.targets[0];
    ik.leftHandTarget = rig.targets[1];
    ik.rightFootTarget = rig.targets[2];
    ik.leftFootTarget = rig.targets[3];
    world.runFrames(2);
    // Must stay in the order of `IkRig::targets`, because the loop pairs goal i with target i.
    const AvatarIKGoal goals[] = {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                                  AvatarIKGoal::LeftFoot};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.animator->getIKPosition(goals[i]), rig.targets[i]->position()) << i;
        // A weight of 1 places the limb fully on its goal; a lower one would blend it with the
        // animation.
        EXPECT_EQ(rig.animator->getIKPositionWeight(goals[i]), 1.0f) << i;
        EXPECT_EQ(rig.animator->getIKRotationWeight(goals[i]), 1.0f) << i;
    }
}

TEST_F(VehicleDetails, SwitchingTheRidersIkOffReleasesOnlyTheRightHand) {
    IkRig rig = ikRig(world);
    auto& anim = rig.rider->addComponent<patrol::GangstaerAtvAnimation>();
    // The points are matched to limbs by position in the list: right hand, left hand, right foot,
    // left foot.
    anim.IKPoints = {rig.targets[0], rig.targets[1], rig.targets[2], rig.targets[3]};
    world.runFrames(2);
    // Shows that the IK was running before it is switched off; otherwise the later zero weights
    // could simply be values that were never set.
    EXPECT_EQ(rig.animator->getIKPosition(AvatarIKGoal::LeftHand), rig.targets[1]->position());
    anim.ikActive = false;
    world.runFrames(1);
    EXPECT_EQ(rig.animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(rig.animator->getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    // These three limbs keep the full weight they had while the IK was active, so they stay on
    // their targets.
    for (AvatarIKGoal kept : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        EXPECT_EQ(rig.animator->getIKPositionWeight(kept), 1.0f);
        EXPECT_EQ(rig.animator->getIKRotationWeight(kept), 1.0f);
    }
}

TEST_F(VehicleDetails, EveryWheelOfTheVehicleGetsTheGamesSuspensionTravel) {
    auto& car = world.createObject("Car");
    car.addComponent<engine::Rigidbody>();
    std::vector<engine::WheelCollider*> wheels;
    for (int i = 0; i < 3; ++i) {
        auto& axle = world.createObject("Axle" + std::to_string(i), &car);
        // Each wheel is a grandchild of the car, below an axle, so a search of the direct children
        // alone would find none.
        wheels.push_back(&world.createObject("Wheel", &axle).addComponent<engine::WheelCollider>());
    }
    // Added once the wheels exist, so they are all there when the component starts.
    car.addComponent<patrol::setWheelCollider>();
    world.runFrames(1);
    for (auto* w : wheels)
        EXPECT_FLOAT_EQ(w->suspensionDistance, patrol::setWheelCollider::kSuspensionTravel);
}

TEST_F(VehicleDetails, WaterFailsTheLevelForThePlayerOnlyAndOnlyOnce) {
    testing_support::LogCapture log;
    auto& lmObject = world.createObject("LevelManager");
    lmObject.addComponent<patrol::LevelManager>();
    auto& water = world.createObject("Water");
    water.addComponent<engine::BoxCollider>().setTrigger(true);
    auto& restart = water.addComponent<patrol::WaterRestart>();
    auto& swimmer = world.createObject("Civilian");
    auto& swimmerCollider = swimmer.addComponent<engine::BoxCollider>();
    auto& player = world.createObject("Player");
    player.setTag("Player");
    auto& playerCollider = player.addComponent<engine::BoxCollider>();
    // The character's reach sensor (the trigger that finds city cars) is not the character.
    auto& reach = player.addComponent<engine::SphereCollider>();
    reach.setTrigger(true);
    world.runFrames(1);
    // Taken after the first frame, since starting the level may log this message too; only the
    // increase from here on counts. The text has to match the logged one letter for letter.
    const int checksBefore = log.count("LeveleManager_OnLevelCheck_Event_Called");

    restart.onTriggerEnter(swimmerCollider);
    // This collider belongs to the object tagged as the player but is a trigger, so checking the
    // tag alone would fail the level here.
    restart.onTriggerEnter(reach);
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
    restart.onTriggerEnter(playerCollider);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    // The level is already lost, so entering again must not start a second level check.
    restart.onTriggerEnter(playerCollider);
    EXPECT_EQ(log.count("LeveleManager_OnLevelCheck_Event_Called"), checksBefore + 1);
}

TEST_F(VehicleDetails, APersonHitTwiceByACarReactsToTheFirstHitOnly) {
    auto& car = world.createObject("Car");
    car.addComponent<engine::Rigidbody>();
    car.addComponent<engine::carphysics::CarController>();
    // The collider that hits sits on a child while the car controller is on its parent, so the
    // script has to look up the hierarchy to recognise a car.
    auto& bumper = world.createObject("Bumper", &car).addComponent<engine::BoxCollider>();
    auto& wall = world.createObject("Wall").addComponent<engine::BoxCollider>();
    auto& person = world.createObject("Person");
    // High above everything and without gravity, so the push is the only thing that changes the
    // velocity.
    person.transform().setPosition({0, 50, 0});
    auto& body = person.addComponent<engine::Rigidbody>();
    body.setMass(50.0f);
    body.useGravity = false;
    auto& animator = person.addComponent<engine::Animator>();
    animator.addParameter("Death", engine::AnimatorParameterType::Trigger);
    auto& hit = person.addComponent<patrol::CollisionScript>();
    world.runFrames(1);

    engine::Collision byWall;
    byWall.collider = &wall;
    hit.onCollisionEnter(byWall);
    EXPECT_FALSE(hit.knockedDown()) << "only cars knock people over";

    engine::Collision byCar;
    byCar.collider = &bumper;
    hit.onCollisionEnter(byCar);
    // Delivered before any physics step runs, so a second push would add to the first and give 4
    // m/s instead of 2.
    hit.onCollisionEnter(byCar);
    EXPECT_TRUE(hit.knockedDown());
    EXPECT_TRUE(animator.isTriggerSet("Death"));
    // Five steps of 0.02 s. A force that stayed on for all of them would reach 10 m/s, so this
    // also proves that it acts for a single step.
    world.runFor(0.1f);
    // One push of 5000 N for one 0.02 s step on 50 kg: 2 m/s backwards.
    EXPECT_NEAR(Vector3::dot(body.velocity(), -person.transform().forward()), 2.0f, 0.05f);
}

TEST_F(VehicleDetails, ADetachedPartKeepsItsPlaceInTheWorld) {
    auto& base = world.createObject("Base");
    base.transform().setPosition({10, 2, -4});
    // With the base moved and turned, the part's local (1, 0, 0) lies at (10, 2, -5) in the world.
    // Keeping the local values on detaching would make it jump to (1, 0, 0).
    base.transform().setEulerAngles({0, 90, 0});
    auto& part = world.createObject("Part", &base);
    part.transform().setLocalPosition({1, 0, 0});
    const Vector3 before = part.transform().position();
    // No frame is run afterwards: the part is detached as soon as the component is added.
    part.addComponent<patrol::UnparentScript>();
    EXPECT_EQ(part.transform().parent(), nullptr);
    EXPECT_LT(Vector3::distance(part.transform().position(), before), 1e-4f);
}

TEST_F(VehicleDetails, ASpinningPartTurnsSteadilyPastAQuarterTurn) {
    auto& part = world.createObject("Rotor");
    part.transform().setLocalEulerAngles({0, 30, 10});
    auto& spin = part.addComponent<patrol::RotateScript>();
    // At 100 degrees a second, two seconds give about 200 degrees, well past 90, where an x angle
    // read back from the rotation folds over. A script that read its angle back each frame would
    // get stuck there.
    spin.speed = 100.0f;
    world.runFrames(1);
    const double start = world.clock().time;
    world.runFor(2.0f);
    // Uses the time the clock really advanced, since whole frames need not add up to exactly two
    // seconds.
    const float expected = static_cast<float>(100.0 * (world.clock().time - start));
    // Compared as rotations because Euler angles are ambiguous past 90 degrees. The 30 and 10 must
    // survive the spin unchanged.
    const engine::Quaternion want = engine::Quaternion::euler(expected, 30, 10);
    EXPECT_TRUE(part.transform().localRotation().approximatelyEquals(want, 2.0f))
        << "expected about " << expected << " degrees of x";
}

}  // namespace
