// The gang's vehicles: a gang car waits, flees once the player is near, and is stopped for good
// by the player catching up or by damage; the gang's helicopter hunts, holds and fires, and can
// be shot down. Both are built by their prefabs, on a street of one box.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "combat/squad_member_setter.hpp"
#include "content/level_table.hpp"
#include "enemies/enemy_chase_script.hpp"
#include "enemies/enemy_helicopter.hpp"
#include "enemies/enemy_scene.hpp"
#include "enemies/gang_car.hpp"
#include "enemies/helicopter_health_script.hpp"
#include "enemies/start_enemy.hpp"
#include "enemies/stop_car.hpp"
#include "menus/fill_bar.hpp"
#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/model_spin.hpp"
#include "platform/ui/image.hpp"
#include "support/case_name.hpp"
#include "vehicles/heli_movement.hpp"

namespace {

using enemy_scene::EnemyScene;
using engine::Vector3;

// A street under the car and the player's vehicle, moved by hand, far off to begin with.
struct GangStreet : EnemyScene {
    engine::GameObject* vehicle = nullptr;
    patrol::LevelsScript* script = nullptr;

    GangStreet() : EnemyScene({0, 0, -400}) {
        auto& road = make("Road");
        road.transform().setPosition({0, -0.5f, 0});
        road.addComponent<engine::BoxCollider>().setSize({400, 1, 800});
        vehicle = &make("PlayerVehicle");
        vehicle->setTag("Bike");
        vehicle->transform().setPosition({0, 0, -300});
        addBody(*vehicle, true);
        lm->CurrentBike = vehicle;
        script = &missionScript(0);
    }
    engine::GameObject& car(float health = 100.0f, float stopDistance = 12.0f) {
        patrol::RouteDescription r;
        r.points = {{0, 0, 0}, {0, 0, 200}};
        r.speed = 10.0f;
        auto* step = world.find("Level/Step1");
        return patrol::prefab::gangCar(scene(), "GangCar", *step, r, health, stopDistance);
    }
};

TEST(GangCar, WaitsUntilThePlayerIsNearThenFleesUntilPulledOverForGood) {
    GangStreet s;
    engine::GameObject& car = s.car();
    auto& gang = *car.getComponent<patrol::GangCar>();
    s.script->currentMissionObjectives = 1;
    s.runScaled(1.0);
    EXPECT_FALSE(gang.isRunning());
    EXPECT_NEAR(car.transform().position().z, 0.2f, 0.5f);  // parked where it stands

    s.vehicle->transform().setPosition({0, 0, -45});  // inside the 50 m of its latch
    s.runScaled(3.0);
    EXPECT_TRUE(gang.isRunning());
    EXPECT_TRUE(car.getComponent<engine::carphysics::CarAIController>()->enabled());
    const float fled = car.transform().position().z;
    EXPECT_GT(fled, 5.0f);
    EXPECT_FALSE(gang.isStopped());

    s.vehicle->transform().setPosition(car.transform().position() - Vector3{0, 0, 11});
    s.world.runFrames(2);
    EXPECT_TRUE(gang.isStopped());
    EXPECT_TRUE(s.log.contains("Level/Step1/GangCar stopped: pulled over"));
    EXPECT_TRUE(car.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(s.world.find("Level/Step1/GangCar/Smoke")->activeSelf());
    auto* driver = s.world.find("Level/Step1/GangCar/Driver");
    EXPECT_TRUE(driver->getComponent<engine::Animator>()->getBool("Stopped"));

    // For good: the player riding off lets nothing start again; the stop counts as the kill.
    const Vector3 stoppedAt = car.transform().position();
    s.vehicle->transform().setPosition({0, 0, -300});
    s.runScaled(2.2);
    EXPECT_LT(Vector3::distance(car.transform().position(), stoppedAt), 0.3f);
    EXPECT_EQ(s.script->currentMissionObjectives, 0);
    s.runScaled(2.0);
    EXPECT_FALSE(car.activeSelf());  // cleared away
}

struct DamageCase {
    const char* name;
    std::vector<float> hits;
    float fill;    // the bar after the hits
    bool stopped;  // shot to a stop
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class GangCarDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(GangCarDamage, ShotsWearTheBarDownAndStopTheCarAtNothing) {
    const DamageCase& c = GetParam();
    GangStreet s;
    s.vehicle->transform().setPosition({0, 0, -30});  // it has set off
    engine::GameObject& car = s.car(100.0f);
    auto& gang = *car.getComponent<patrol::GangCar>();
    s.runScaled(0.5);
    ASSERT_TRUE(gang.isRunning());
    s.script->currentMissionObjectives = 2;  // another objective besides the car
    for (float hit : c.hits)
        car.getComponent<engine::BoxCollider>()->sendMessageUpwards(patrol::kDamage, hit);
    EXPECT_EQ(gang.isStopped(), c.stopped);
    auto* fill = car.getComponentInChildren<patrol::FillBAR>(true);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->FillBar->fillAmount(), c.fill);
    EXPECT_EQ(s.log.contains("GangCar stopped: shot to a stop"), c.stopped);
    s.runScaled(2.5);
    // A kill is counted once, however many shots land after the stop.
    EXPECT_EQ(s.script->currentMissionObjectives, c.stopped ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, GangCarDamage,
    ::testing::Values(DamageCase{"OneHitLeavesItRunning", {60.0f}, 0.4f, false},
                      DamageCase{"SixtyThenFortyStopsIt", {60.0f, 40.0f}, 0.0f, true},
                      DamageCase{"HitsAfterTheStopAreIgnored", {150.0f, 50.0f, 50.0f}, 0.0f, true},
                      DamageCase{"NoHealOnNegativeDamage", {50.0f, -40.0f}, 0.5f, false}),
    testing_support::caseName<DamageCase>);

struct RamCase {
    const char* name;
    float speed;    // m/s, straight at the car's tail
    bool byPlayer;  // the player's vehicle, or some other body
    float fill;     // the bar after the hit
    bool stopped;
};
void PrintTo(const RamCase& c, std::ostream* os) {
    *os << c.name;
}

class GangCarRam : public ::testing::TestWithParam<RamCase> {};

TEST_P(GangCarRam, OnlyTheFastRamsOfThePlayersVehicleHurtIt) {
    const RamCase& c = GetParam();
    GangStreet s;
    // Pulled over only alongside, so the ram lands first; parked for good, so the closing speed
    // is the rammer's own.
    engine::GameObject& car = s.car(c.stopped ? 40.0f : 100.0f, 1.0f);
    s.world.destroy(*car.getComponent<patrol::StartEnemy>());
    auto& gang = *car.getComponent<patrol::GangCar>();
    s.script->currentMissionObjectives = 2;
    engine::GameObject* rammer = s.vehicle;
    if (!c.byPlayer) rammer = &s.make("Truck");
    rammer->transform().setPosition(car.transform().position() + Vector3{0, 0.5f, -8});
    rammer->addComponent<engine::BoxCollider>().setSize({1.8f, 1.2f, 3.5f});
    engine::Rigidbody* body = rammer->getComponent<engine::Rigidbody>();
    if (body == nullptr) body = &s.addBody(*rammer, false);
    body->setKinematic(false);
    body->setMass(1200.0f);
    s.world.runFrames(1);
    body->setVelocity({0, 0, c.speed});
    s.runScaled(1.5);
    const float fill = car.getComponentInChildren<patrol::FillBAR>(true)->FillBar->fillAmount();
    EXPECT_NEAR(fill, c.fill, 0.06f);
    EXPECT_EQ(gang.isStopped(), c.stopped);
    EXPECT_EQ(s.log.contains("GangCar stopped: rammed to a stop"), c.stopped);
}

INSTANTIATE_TEST_SUITE_P(Enemies, GangCarRam,
                         ::testing::Values(RamCase{"BumpBelowFiveMetresASecond", 4.0f, true, 1.0f, false},
                                           RamCase{"RamAtTwentyTakesSixty", 20.0f, true, 0.4f, false},
                                           RamCase{"RamFinishesAWornCar", 20.0f, true, 0.0f, true},
                                           RamCase{"TrafficDoesNotCount", 20.0f, false, 1.0f, false}),
                         testing_support::caseName<RamCase>);

TEST(GangCar, ItsDriverLeansOutOnceThePlayerIsCloseAndItsProbeLineIsClearOfTheCar) {
    GangStreet s;
    engine::GameObject& car = s.car();
    auto* driver = s.world.find("Level/Step1/GangCar/Driver");
    auto& watch = *driver->getComponent<patrol::EnemyChaseScript>();
    const Vector3 facing = driver->transform().forward();
    s.runScaled(1.0);
    // Its own car never blocks its look-out: he does not spin in his seat.
    EXPECT_LT(Vector3::distance(driver->transform().forward(), facing), 1e-3f);
    EXPECT_FALSE(watch.isChased());
    s.vehicle->transform().setPosition(car.transform().position() + Vector3{3, 0, -8});
    s.world.runFrames(2);
    EXPECT_TRUE(watch.isChased());
    EXPECT_TRUE(driver->getComponent<engine::Animator>()->getBool("Chase"));
}

// --- The gang's helicopter ----------------------------------------------------------------------

struct HeliStreet : GangStreet {
    engine::GameObject* heli = nullptr;
    engine::GameObject* step = nullptr;
    explicit HeliStreet(bool stepOn) {
        step = world.find("Level/Step1");
        step->setActive(stepOn);
        patrol::HelicopterDescription d;
        d.position = {100, 40, 0};
        d.height = 14.0f;
        d.distance = 30.0f;
        heli = &patrol::prefab::gangHelicopter(scene(), "GangHeli", *enemies, d, step);
        vehicle->transform().setPosition({0, 0, 0});
    }
};

TEST(GangHelicopter, HangsOverItsBaseUntilItsStepThenHuntsHoldsAndFires) {
    HeliStreet s(false);
    s.runScaled(2.0);
    game_fixture::expectNear(s.heli->transform().position(), {100, 40, 0});
    s.step->setActive(true);
    const double took =
        s.secondsUntil([&] { return s.heli->getComponent<patrol::StopCar>()->isStopped(); }, 20.0);
    EXPECT_GT(took, 2.0);  // it flies there: 70 m at 14 m/s
    EXPECT_TRUE(s.log.contains("GangHeli is hunting"));
    const Vector3 heldAt = s.heli->transform().position();
    EXPECT_LT(Vector3::distance(heldAt, {0, 0, 0}), 30.0f);
    EXPECT_GT(heldAt.y, 13.0f);  // over the player, not on him
    auto* gunfire = s.world.find("Enemies/GangHeli/Gunfire", true);
    EXPECT_TRUE(gunfire->activeSelf());
    s.runScaled(0.5);
    EXPECT_FALSE(gunfire->activeSelf());  // a burst, not a lamp
    s.runScaled(1.7);
    EXPECT_TRUE(gunfire->activeSelf());
    // Held for good where it stopped, the player moving off or not.
    s.vehicle->transform().setPosition({0, 0, 150});
    s.runScaled(2.0);
    EXPECT_LT(Vector3::distance(s.heli->transform().position(), heldAt), 0.01f);

    // Its step over, it stops firing and flies off, and is gone a few seconds later.
    auto& next = s.make("Step2", s.world.find("Level"));
    s.script->missionsDetail.push_back({&next, {}});
    s.script->currentMission = 1;
    s.world.runFrames(2);
    EXPECT_TRUE(s.heli->getComponent<patrol::EnemyHelicopter>()->isLeaving());
    EXPECT_FALSE(gunfire->activeSelf());
    s.runScaled(2.5);
    EXPECT_FALSE(gunfire->activeSelf());
    EXPECT_GT(Vector3::distance(s.heli->transform().position(), heldAt), 20.0f);
    s.runScaled(patrol::EnemyHelicopter::kLeaveTime - 2.0);
    EXPECT_FALSE(s.heli->activeSelf());
}

TEST(GangHelicopter, TwoHundredDamageShootsItDownAndItFallsAndIsClearedAway) {
    HeliStreet s(true);
    s.runScaled(0.5);
    auto& health = *s.heli->getComponent<patrol::HelicopterHealthScript>();
    auto* hull = s.heli->getComponent<engine::BoxCollider>();
    hull->sendMessageUpwards(patrol::kDamage, 150.0f);
    EXPECT_FALSE(health.isDestroyed());
    EXPECT_FLOAT_EQ(s.heli->getComponentInChildren<patrol::FillBAR>(true)->FillBar->fillAmount(), 0.25f);
    hull->sendMessageUpwards(patrol::kDamage, 50.0f);
    EXPECT_TRUE(health.isDestroyed());
    EXPECT_TRUE(s.log.contains("Enemies/GangHeli shot down"));
    EXPECT_TRUE(s.world.find("Enemies/GangHeli/Explosion", true)->activeSelf());
    EXPECT_FALSE(s.world.find("Enemies/GangHeli/Gunfire", true)->activeSelf());
    EXPECT_FALSE(s.heli->getComponent<engine::ModelSpin>()->enabled());  // the rotor stops
    const float y = s.heli->transform().position().y;
    s.runScaled(1.0);
    EXPECT_LT(s.heli->transform().position().y, y - 2.0f);  // falling, no longer flown
    s.runScaled(3.2);
    EXPECT_FALSE(s.heli->activeSelf());
}

// A police helicopter in the player's place: only a helicopter's pilot can force it down.
struct AirStreet : HeliStreet {
    AirStreet() : HeliStreet(true) {
        vehicle->addComponent<patrol::HeliMovement>().setEnabled(false);
        vehicle->transform().setPosition({0, 20, 0});
    }
};

TEST(GangHelicopter, APoliceHelicopterFlyingInCloseForcesItDownToLandSmoking) {
    AirStreet s;
    auto& flight = *s.heli->getComponent<patrol::EnemyHelicopter>();
    s.secondsUntil([&] { return s.heli->getComponent<patrol::StopCar>()->isStopped(); }, 20.0);
    ASSERT_FALSE(flight.isForcedDown());  // held 30 m off, firing: out of reach
    auto* gunfire = s.world.find("Enemies/GangHeli/Gunfire", true);
    const Vector3 heldAt = s.heli->transform().position();
    ASSERT_GT(heldAt.y, 30.0f);

    s.vehicle->transform().setPosition(heldAt + Vector3{0, -2, -8});
    s.world.runFrames(2);
    EXPECT_TRUE(flight.isForcedDown());
    EXPECT_TRUE(s.log.contains("Enemies/GangHeli forced down"));
    EXPECT_FALSE(gunfire->activeSelf());
    s.vehicle->transform().setPosition({0, 60, 200});  // flying off does not free it
    s.runScaled(1.0);
    EXPECT_LT(s.heli->transform().position().y, heldAt.y - 4.0f);  // sinking, not falling
    EXPECT_GT(s.heli->transform().position().y, heldAt.y - 6.0f);
    EXPECT_TRUE(s.heli->getComponent<engine::ModelSpin>()->enabled());  // under power
    s.secondsUntil([&] { return flight.hasLanded(); }, 20.0);
    ASSERT_TRUE(flight.hasLanded());
    EXPECT_NEAR(s.heli->transform().position().y, 0.0f, 0.05f);  // on the street, not in it
    EXPECT_NEAR(s.heli->transform().position().x, heldAt.x, 0.01f);
    EXPECT_TRUE(s.world.find("Enemies/GangHeli/Smoke", true)->activeSelf());
    EXPECT_FALSE(s.heli->getComponent<engine::ModelSpin>()->enabled());
    EXPECT_FALSE(gunfire->activeSelf());
    s.runScaled(3.0);
    EXPECT_FALSE(gunfire->activeSelf());  // no bursts from the ground
    EXPECT_TRUE(s.heli->activeSelf());    // it stays where it landed
    game_fixture::expectNear(s.heli->transform().position(), {heldAt.x, 0, heldAt.z}, 0.05f);
}

TEST(GangHelicopter, ACarOrBikeUnderItNeverForcesItDown) {
    HeliStreet s(true);
    s.secondsUntil([&] { return s.heli->getComponent<patrol::StopCar>()->isStopped(); }, 20.0);
    // Even right under it, a vehicle on the ground has no reach.
    const Vector3 at = s.heli->transform().position();
    s.vehicle->transform().setPosition({at.x, at.y - 3.0f, at.z});
    s.runScaled(1.0);
    EXPECT_FALSE(s.heli->getComponent<patrol::EnemyHelicopter>()->isForcedDown());
    EXPECT_TRUE(s.log.contains("GangHeli is hunting"));
}

// --- Squads -----------------------------------------------------------------------------------

TEST(SquadMemberSetter, TheSquadKnowsEverySoldierInTheLevelsOrderBeforeTheFirstFrame) {
    EnemyScene s({0, 0, 300});
    auto& holder = s.make("Squad", nullptr, false);
    patrol::prefab::addSquad(holder);
    for (int i = 0; i < 3; ++i) {
        patrol::prefab::tacticalSoldier(s.scene(), "Soldier" + std::to_string(i), holder,
                                        {static_cast<float>(i) * 3.0f, 0, 0}, 0.0f, 100.0f, &holder);
    }
    patrol::prefab::squadMembers(holder);
    holder.setActive(true);  // the squad is made: no frame has run, no soldier has woken
    auto& squad = *holder.getComponent<engine::enemyai::Squad>();
    ASSERT_EQ(squad.members().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(squad.members()[static_cast<size_t>(i)]->gameObject().name(),
                  "Soldier" + std::to_string(i));
    EXPECT_EQ(squad.leader()->gameObject().name(), "Soldier0");
    s.world.runFrames(3);
    EXPECT_EQ(squad.members().size(), 3u);  // their own joining adds no one twice
}

}  // namespace
