// Checkpoints: who may reach them, the chain they form through the mission script, the
// police-station point that stays, and the finish line that an enemy car can win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/check_point.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "support/game/checkpoint_rig.hpp"

using Rig = game_fixture::CheckpointRig;
using engine::GameObject;
using engine::Vector3;
using patrol::CheckPoint;

namespace {

/// A checkpoint with a 4 m box trigger and a particle object, as a child of `parent`.
CheckPoint& makeCheckPoint(engine::World& world, GameObject& parent, const std::string& name, Vector3 at,
                           bool active = true) {
    // Checkpoints are counted and take their turn in the order they are created under the step,
    // not by position. A test must therefore create them in the order it wants them reached.
    GameObject& o = world.createObject(name, &parent);
    o.transform().setPosition(at);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({4, 4, 4});
    // As a trigger the box reports what enters it without pushing it back, so a mover can be set
    // down at its very centre.
    box.setTrigger(true);
    auto& cp = o.addComponent<CheckPoint>();
    cp.Partical = &world.createObject(name + "Particles", &o);
    o.addComponent<engine::MinimapItem>();
    // Done last, when all the components are in place. An inactive checkpoint still counts as an
    // objective of the step; it just cannot be entered until it is shown.
    o.setActive(active);
    return cp;
}

/// Something with a body, far from every checkpoint until moved.
GameObject& makeMover(engine::World& world, const std::string& tag, bool kinematic = false) {
    // The tag is what a checkpoint judges a mover by. No car controller is added, so a finish line
    // does not take a mover for a rival.
    GameObject& o = world.createObject("Mover-" + tag);
    o.setTag(tag);
    o.transform().setPosition({0, 0, -50});
    Rig::makeBody(o, kinematic);
    return o;
}

// The mover is teleported, so it touches nothing on the way. The three frames give physics time to
// notice the overlap and the checkpoint time to react to it.
void moveInto(Rig& rig, GameObject& mover, const CheckPoint& cp) {
    mover.transform().setPosition(cp.transform().position());
    rig.world.runFrames(3);
}

// A trigger reports an entry only when something comes in from outside, so a mover has to leave
// before a second visit can be noticed. z = -50 is clear of the checkpoints, which all stand at 10
// or beyond.
void moveAway(Rig& rig, GameObject& mover) {
    mover.transform().setPosition({0, 0, -50});
    rig.world.runFrames(3);
}

}  // namespace

// `riding` has a default, so cases that leave it out describe a player on foot as far as the level
// controller knows. The mover's tag is independent of it, which allows a "Player" collider while
// riding.
struct WhoReachesCase {
    const char* name;
    bool isFPSPoint;
    const char* tag;
    bool kinematic;
    bool reached;
    bool riding = false;  // the player is in a vehicle (the level controller's IsEqipedMode false)
};

class CheckPointWhoReaches : public ::testing::TestWithParam<WhoReachesCase> {};

// A vehicle point accepts the tag "Bike" and an on-foot point accepts "Player", the latter only
// while the player is not riding. Whether the body is kinematic makes no difference.
TEST_P(CheckPointWhoReaches, OnlyTheRightKindOfPlayerReachesIt) {
    const WhoReachesCase c = GetParam();
    CheckPoint* cp = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        cp = &makeCheckPoint(r.world, r.step(0), "CP", {0, 0, 10});
        cp->isFPSPoint = c.isFPSPoint;
        // Without a second checkpoint, reaching the first would finish the step, and the objective
        // count could no longer be compared with the value before.
        makeCheckPoint(r.world, r.step(0), "Spare", {0, 0, 200});  // keeps the step open
    }});
    GameObject& mover = makeMover(rig.world, c.tag, c.kinematic);
    rig.world.runFrames(2);
    // Set after the start-up frames and before the move, so that it is the value in force when the
    // mover enters.
    rig.lm->IsEqipedMode = !c.riding;
    const int before = rig.script->currentMissionObjectives;
    ASSERT_EQ(before, 2);

    moveInto(rig, mover, *cp);

    // Two objectives become one when the checkpoint accepts the mover, and stay two when it
    // refuses.
    EXPECT_EQ(rig.script->currentMissionObjectives, c.reached ? before - 1 : before);
    EXPECT_EQ(cp->gameObject().activeSelf(), !c.reached) << "a reached checkpoint goes";
    EXPECT_EQ(cp->gameObject().getComponent<engine::MinimapItem>()->isRemoved(), c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CheckPointWhoReaches,
    ::testing::Values(WhoReachesCase{"VehiclePointByVehicle", false, "Bike", false, true},
                      WhoReachesCase{"VehiclePointByKinematicVehicle", false, "Bike", true, true},
                      WhoReachesCase{"VehiclePointIgnoresOnFootPlayer", false, "Player", false, false},
                      WhoReachesCase{"OnFootPointByOnFootPlayer", true, "Player", false, true},
                      WhoReachesCase{"OnFootPointIgnoresVehicle", true, "Bike", false, false},
                      // A jeep's or helicopter's cabin carries the player's tag, for the water.
                      WhoReachesCase{"OnFootPointIgnoresThePlayersTagWhileTheyRide", true, "Player", false,
                                     false, true},
                      WhoReachesCase{"VehiclePointIgnoresAnythingElse", false, "Untagged", false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The checkpoints stand at z = 20, 40 and 60 with boxes 4 m wide, so the vehicle is inside at most
// one at a time. Only the first starts visible.
TEST(CheckPoints, TheChainIsDrivenInOrderAndTheLastCheckpointEndsTheStep) {
    std::vector<CheckPoint*> chain;
    Rig rig({.configure = [&](Rig& r) {
        for (int i = 0; i < 3; ++i) {
            chain.push_back(&makeCheckPoint(r.world, r.step(0), "C" + std::to_string(i),
                                            {0, 0, 20.0f * (i + 1)}, i == 0));
        }
    }});
    GameObject& vehicle = makeMover(rig.world, "Bike");
    rig.world.runFrames(2);
    // Hidden checkpoints are included in the count: one is visible here, yet there are three
    // objectives.
    ASSERT_EQ(rig.script->currentMissionObjectives, 3);

    // The next one is hidden until its turn, so driving through it early does nothing.
    moveInto(rig, vehicle, *chain[1]);
    EXPECT_EQ(rig.script->currentMissionObjectives, 3);

    moveInto(rig, vehicle, *chain[0]);
    EXPECT_FALSE(chain[0]->gameObject().activeSelf());
    EXPECT_TRUE(chain[1]->gameObject().activeSelf()) << "reaching c0 shows c1";
    EXPECT_FALSE(chain[2]->gameObject().activeSelf());
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);

    // Moving out first separates the two visits, so the second checkpoint is reached by a new
    // entry after it has been shown.
    moveAway(rig, vehicle);
    moveInto(rig, vehicle, *chain[1]);
    EXPECT_TRUE(chain[2]->gameObject().activeSelf()) << "reaching c1 shows c2";
    EXPECT_EQ(rig.script->currentMissionObjectives, 1);

    moveInto(rig, vehicle, *chain[2]);
    // With the last objective gone the script moves from step 0 to step 1 and activates it,
    // without any further call from the test.
    EXPECT_EQ(rig.script->currentMission, 1) << "reaching c2 ends the step";
    EXPECT_TRUE(rig.step(1).activeSelf());
}

// Two later checkpoints keep the step open, so the count goes from 3 to 2 and a second visit would
// show up as 1.
TEST(CheckPoints, APoliceStationPointStaysVisibleButCanNoLongerBeTriggered) {
    CheckPoint* cp = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        cp = &makeCheckPoint(r.world, r.step(0), "Station", {0, 0, 10});
        cp->isPoliceStationPoint = true;
        for (int i = 0; i < 2; ++i)
            makeCheckPoint(r.world, r.step(0), "Later" + std::to_string(i), {0, 0, 300}, false);
    }});
    GameObject& vehicle = makeMover(rig.world, "Bike");
    rig.world.runFrames(2);

    moveInto(rig, vehicle, *cp);
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);
    EXPECT_TRUE(cp->gameObject().activeInHierarchy()) << "the station stays in place";
    // The disabled collider is what makes the point inert. The object itself stays active, so
    // hiding it cannot be what prevents a second entry.
    EXPECT_FALSE(cp->gameObject().getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(cp->Partical->activeSelf());
    EXPECT_TRUE(cp->gameObject().getComponent<engine::MinimapItem>()->isRemoved());

    // Leaving and returning is essential: staying inside would cause no new entry, and the
    // unchanged count would prove nothing.
    moveAway(rig, vehicle);
    moveInto(rig, vehicle, *cp);
    EXPECT_EQ(rig.script->currentMissionObjectives, 2) << "a second visit counts nothing";
}

TEST(CheckPoints, WithoutAMissionScriptAReachedCheckpointStillGoes) {
    CheckPoint* cp = nullptr;
    Rig rig({.configure = [&](Rig& r) { cp = &makeCheckPoint(r.world, r.step(0), "CP", {0, 0, 10}); }});
    // Removal takes effect at the end of a frame, hence the frame that follows. The assertion then
    // confirms that the checkpoint really will find no script.
    rig.world.destroy(*rig.content->getComponent<patrol::LevelsScript>());
    rig.world.runFrames(1);
    ASSERT_EQ(patrol::LevelsScript::Instance(), nullptr);
    GameObject& vehicle = makeMover(rig.world, "Bike");
    // Drops what was logged during setup and removal, so any error found at the end comes from
    // reaching the checkpoint.
    rig.log.clear();
    moveInto(rig, vehicle, *cp);
    EXPECT_FALSE(cp->gameObject().activeSelf());
    EXPECT_TRUE(rig.log.errors().empty());
}

// --- The finish line ------------------------------------------------------------------------

namespace {

// The hull is what touches the finish line, while the controller, the driver and the body sit on
// its parent. The checkpoint has to look upwards from the collider to find the car.
struct Racer {
    GameObject* root;
    engine::carphysics::CarController* car;
    engine::carphysics::CarAIController* ai;
    engine::Rigidbody* body;
    GameObject* hull;  // the collider, on a child of the car
};

// Starts at z = -50, away from the finish line at 10. The hull's tag is a parameter because it
// decides whether a checkpoint takes the car for the player's vehicle.
Racer makeCar(engine::World& world, const std::string& name, const std::string& hullTag = "Untagged") {
    GameObject& root = world.createObject(name);
    root.transform().setPosition({0, 0, -50});
    auto& body = root.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    auto& car = root.addComponent<engine::carphysics::CarController>();
    auto& ai = root.addComponent<engine::carphysics::CarAIController>();
    GameObject& hull = world.createObject(name + "Hull", &root);
    hull.setTag(hullTag);
    hull.addComponent<engine::BoxCollider>().setSize({2, 1, 4});
    return {&root, &car, &ai, &body, &hull};
}

// The finish line is created before the spare, so it is first in turn and the player may reach it
// at once. The hidden spare keeps the step from ending when that happens.
CheckPoint& makeFinishLine(Rig& r) {
    CheckPoint& cp = makeCheckPoint(r.world, r.step(0), "Finish", {0, 0, 10});
    cp.gameObject().setTag(CheckPoint::kFinishLineTag);
    makeCheckPoint(r.world, r.step(0), "Spare", {0, 0, 300}, false);
    return cp;
}

}  // namespace

TEST(FinishLine, AnEnemyCarThatGetsThereFirstStopsWhereItIsAndTheLevelIsLost) {
    CheckPoint* finish = nullptr;
    Rig rig({.configure = [&](Rig& r) { finish = &makeFinishLine(r); }});
    Racer rival = makeCar(rig.world, "Rival");
    rig.world.runFrames(2);
    // An unset status means the level is neither won nor lost, so the loss seen below must come
    // from the rival's arrival.
    ASSERT_FALSE(patrol::GameManager::Instance().GameStatus.has_value());

    rival.root->transform().setPosition(finish->transform().position());
    rig.world.runFrames(3);

    EXPECT_FALSE(rival.car->enabled());
    EXPECT_FALSE(rival.ai->enabled());
    EXPECT_TRUE(rival.body->isKinematic());
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    // The rival remains inside the trigger for several frames, but its arrival is reported a
    // single time.
    EXPECT_EQ(rig.log.count("LeveleManager_OnLevelCheck_Event_Called"), 1);
    EXPECT_TRUE(finish->gameObject().activeSelf()) << "the finish line is not reached by the rival";
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);
}

TEST(FinishLine, TheLostLevelShowsTheFailurePanel) {
    CheckPoint* finish = nullptr;
    GameObject* failed = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        finish = &makeFinishLine(r);
        failed = &r.world.createObject("LevelFailed");
        failed->setActive(false);
        r.lm->Game_Elements.LevelFailed = failed;
    }});
    Racer rival = makeCar(rig.world, "Rival");
    rig.world.runFrames(2);
    rival.root->transform().setPosition(finish->transform().position());
    // Leaves time for the panel, which follows the loss rather than appearing along with it.
    rig.world.runFor(3.0f);
    EXPECT_TRUE(failed->activeSelf());
}

// The finish-line tag alone does not change how the player is handled: the point is hidden and the
// count drops from 2 to 1, just as at a plain checkpoint.
TEST(FinishLine, APlayerVehicleWithoutCarPhysicsCountsAsAnOrdinaryCheckpoint) {
    CheckPoint* finish = nullptr;
    Rig rig({.configure = [&](Rig& r) { finish = &makeFinishLine(r); }});
    GameObject& vehicle = makeMover(rig.world, "Bike");
    rig.world.runFrames(2);
    moveInto(rig, vehicle, *finish);
    EXPECT_FALSE(patrol::GameManager::Instance().GameStatus.has_value());
    EXPECT_FALSE(finish->gameObject().activeSelf());
    EXPECT_EQ(rig.script->currentMissionObjectives, 1);
}

// The crate has neither a car above its collider nor the vehicle's tag, so it counts neither as a
// rival nor as the player.
TEST(FinishLine, AColliderOfNoCarIsIgnoredUnlessItIsThePlayer) {
    CheckPoint* finish = nullptr;
    Rig rig({.configure = [&](Rig& r) { finish = &makeFinishLine(r); }});
    GameObject& crate = makeMover(rig.world, "Untagged");
    rig.world.runFrames(2);
    moveInto(rig, crate, *finish);
    EXPECT_FALSE(patrol::GameManager::Instance().GameStatus.has_value());
    EXPECT_TRUE(finish->gameObject().activeSelf());
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);
}

// The player's own ride may run on the car physics too; winning the race with it must not
// count as the rival's win.
TEST(FinishLine, ThePlayersOwnCarPhysicsRideWinsTheRace) {
    // The player's ride is recognised in two ways: as the level controller's CurrentBike, or as
    // the car that carries the player's rig. Each pass sets up one of them, so neither can hide a
    // failure of the other.
    for (const bool cityCar : {false, true}) {
        CheckPoint* finish = nullptr;
        Racer ride{};
        Rig rig({.configure = [&](Rig& r) {
            finish = &makeFinishLine(r);
            // The player's vehicle has a "Bike" hull; a city car the player took carries the rig.
            ride = makeCar(r.world, cityCar ? "CityCar" : "PlayerCar", cityCar ? "ItsCar" : "Bike");
            if (cityCar) {
                // Parenting the rig under the car is the only link between the player and this
                // car; CurrentBike is left as the rig set it.
                r.playerRig->transform().setParent(&ride.root->transform());
            } else {
                r.lm->CurrentBike = ride.root;
            }
        }});
        rig.ride();
        rig.world.runFrames(2);
        ride.root->transform().setPosition(finish->transform().position());
        rig.world.runFrames(3);
        EXPECT_FALSE(patrol::GameManager::Instance().GameStatus.has_value())
            << (cityCar ? "city car" : "vehicle");
        EXPECT_TRUE(ride.car->enabled());
        // The city car's hull is tagged "ItsCar", so it neither loses the level nor reaches the
        // point, and the finish line stays. The "Bike" hull does reach it, and the line goes.
        EXPECT_EQ(finish->gameObject().activeSelf(), cityCar) << "only the vehicle tagged Bike reaches it";
    }
}

// A race's finish line stands from the start, ahead of the checkpoints before it: the rival is
// counted whenever it gets there, the player only once those checkpoints are done.
TEST(FinishLine, StandsFromTheStartForTheRivalAndWaitsItsTurnForThePlayer) {
    CheckPoint* first = nullptr;
    CheckPoint* finish = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        // Created first although it lies farther away, at 100 against 10, which puts it ahead of
        // the finish line in turn.
        first = &makeCheckPoint(r.world, r.step(0), "First", {0, 0, 100});
        finish = &makeCheckPoint(r.world, r.step(0), "Finish", {0, 0, 10});
        finish->gameObject().setTag(CheckPoint::kFinishLineTag);
    }});
    GameObject& vehicle = makeMover(rig.world, "Bike");
    rig.world.runFrames(2);
    ASSERT_EQ(rig.script->currentMissionObjectives, 2);

    moveInto(rig, vehicle, *finish);
    EXPECT_TRUE(finish->gameObject().activeSelf()) << "the player skipped the first checkpoint";
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);
    moveAway(rig, vehicle);

    // The rival gets there while the player has still not reached the first checkpoint.
    Racer rival = makeCar(rig.world, "Rival");
    rig.world.runFrames(2);
    rival.root->transform().setPosition(finish->transform().position());
    rig.world.runFrames(3);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    EXPECT_TRUE(rival.body->isKinematic());
}

TEST(FinishLine, CountsThePlayerOnceTheCheckpointsBeforeItAreDone) {
    CheckPoint* first = nullptr;
    CheckPoint* finish = nullptr;
    // With a single step, its last checkpoint is also the end of the level, which is why the level
    // controller's Objectives can be expected to reach 0.
    Rig rig({.steps = 1, .configure = [&](Rig& r) {
                 first = &makeCheckPoint(r.world, r.step(0), "First", {0, 0, 100});
                 finish = &makeCheckPoint(r.world, r.step(0), "Finish", {0, 0, 10});
                 finish->gameObject().setTag(CheckPoint::kFinishLineTag);
             }});
    GameObject& vehicle = makeMover(rig.world, "Bike");
    rig.world.runFrames(2);
    // This has to come first. It makes the finish line the next in turn, and the same move onto it
    // that is refused while the first checkpoint stands now counts.
    moveInto(rig, vehicle, *first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    moveInto(rig, vehicle, *finish);
    EXPECT_FALSE(finish->gameObject().activeSelf());
    EXPECT_EQ(rig.lm->Objectives, 0) << "the race is won";
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
}
