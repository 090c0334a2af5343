// A level's content built from its table entry: checkpoints stand across the street they are on
// (or over the whole crossing at a junction), so a pass anywhere on the street counts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "enemies/enemy_helicopter.hpp"
#include "enemies/gang_car.hpp"
#include "enemies/stop_car.hpp"
#include "missions/check_point.hpp"
#include "missions/escort_watch.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "support/case_name.hpp"

namespace {

using engine::Vector3;

struct GateCase {
    const char* name;
    Vector3 checkpoint;
    Vector3 from;  // where the player comes from (the spawn)
    Vector3 pass;  // where the player's vehicle goes through
    bool counts;
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckPointGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(CheckPointGate, CountsAPassAnywhereOnTheStreetItStandsOn) {
    const GateCase& c = GetParam();
    engine::World world;
    patrol::LevelDescription level;
    level.name = "Gate";
    level.spawnPosition = c.from;
    patrol::StepDescription step;
    step.points = {c.checkpoint};
    level.steps = {step};
    auto& holder = world.createObject("Levels");
    engine::GameObject* root =
        patrol::prefab::level(world.activeScene(), holder, 1, 1, level).LevelObject.get();
    ASSERT_NE(root, nullptr);
    engine::GameObject* cp = world.find("Levels/Mode1Level1/Step1/CheckPoint1", true);
    ASSERT_NE(cp, nullptr);
    root->setActive(true);

    auto& bike = world.createObject("Bike");
    bike.setTag("Bike");
    bike.transform().setPosition({0, 0, -500});
    bike.addComponent<engine::BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
    bike.addComponent<engine::Rigidbody>().useGravity = false;
    engine::Log::setConsole(false);  // no level controller here: the script says so
    world.runFrames(3);
    ASSERT_TRUE(cp->activeSelf());
    bike.transform().setPosition(c.pass + Vector3{0, 0.6f, 0});
    world.runFrames(3);
    engine::Log::setConsole(true);
    EXPECT_EQ(!cp->activeSelf(), c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    LevelContent, CheckPointGate,
    ::testing::Values(
        GateCase{"EastWestStreetEightMetresOffCentre", {30, 0, 120}, {30, 0, 60}, {30, 0, 128}, true},
        GateCase{"EastWestStreetOtherSide", {30, 0, 120}, {30, 0, 60}, {30, 0, 111}, true},
        GateCase{"EastWestStreetPastTheKerb", {30, 0, 120}, {30, 0, 60}, {30, 0, 133}, false},
        GateCase{"EastWestStreetAlongTheWay", {30, 0, 120}, {30, 0, 60}, {37, 0, 120}, false},
        GateCase{"NorthSouthStreetEightMetresOffCentre", {0, 0, 40}, {0, 0, 0}, {8, 0, 40}, true},
        GateCase{"JunctionFromTheSide", {60, 0, 120}, {0, 0, 100}, {68, 0, 127}, true},
        GateCase{"HarbourAcrossTheWay", {400, 0, 80}, {400, 0, 0}, {406, 0, 80}, true},
        GateCase{"HarbourAlongTheWay", {400, 0, 80}, {400, 0, 0}, {400, 0, 86}, false}),
    testing_support::caseName<GateCase>);

}  // namespace

namespace {

// A rival of a later step waits hidden and parked until its step starts, then drives; the
// rival of a first step drives from the start. The escorted bus carries its leash.
TEST(LevelPrefabCars, ALaterStepsRivalWaitsForItsStepAndTheBusHasItsLeash) {
    engine::World world;
    patrol::LevelDescription level;
    level.name = "Chain";
    patrol::StepDescription ride;
    ride.points = {{0, 0, 60}};
    patrol::StepDescription race;
    race.kind = patrol::StepDescription::Kind::Race;
    race.finish = Vector3{0, 0, 240};
    race.enemyCar = patrol::RouteDescription{{{6, 0, 60}, {6, 0, 240}, {6, 0, 300}}, 12.0f};
    level.steps = {ride, race};
    patrol::EscortDescription bus;
    bus.points = {{0, 0, 0}, {0, 0, 100}};
    bus.leash = 33.0f;
    bus.leashTime = 6.0f;
    level.bus = bus;
    auto& holder = world.createObject("Levels");
    engine::GameObject* root =
        patrol::prefab::level(world.activeScene(), holder, 1, 1, level).LevelObject.get();
    ASSERT_NE(root, nullptr);
    engine::Log::setConsole(false);
    root->setActive(true);
    world.runFrames(2);
    engine::GameObject* racer = world.find("Levels/Mode1Level1/Racer", true);
    ASSERT_NE(racer, nullptr);
    auto* driver = racer->getComponent<engine::carphysics::CarAIController>();
    EXPECT_FALSE(racer->activeSelf());
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(racer->getComponent<engine::Rigidbody>()->isKinematic());

    auto* script = root->getComponent<patrol::LevelsScript>();
    script->OnMissionComplete();  // the first step is done: the second one opens with its pages
    world.runFrames(2);
    EXPECT_FALSE(driver->enabled()) << "the rival waits while the pages are read";
    script->OnBus();  // the pages are closed
    world.runFrames(2);
    engine::Log::setConsole(true);
    EXPECT_TRUE(racer->activeSelf());
    EXPECT_TRUE(driver->enabled());
    EXPECT_FALSE(racer->getComponent<engine::Rigidbody>()->isKinematic());

    auto* watch = world.find("Levels/Mode1Level1/Bus", true)->getComponent<patrol::EscortWatch>();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->leash, 33.0f);
    EXPECT_EQ(watch->leashTime, 6.0f);
}

}  // namespace

namespace {

// A stop step's objectives are its gang cars and nothing else: the gang's helicopter hunts
// from outside the step, so the step ends with the last car however the helicopter fares.
TEST(LevelPrefabCars, AStopStepCountsItsGangCarsAndNotItsHelicopter) {
    engine::World world;
    patrol::LevelDescription level;
    level.name = "Stop";
    patrol::StepDescription stop;
    stop.kind = patrol::StepDescription::Kind::Stop;
    stop.gangCars = {patrol::RouteDescription{{{0, 0, 60}, {0, 0, 120}}, 10.0f},
                     patrol::RouteDescription{{{60, 0, 60}, {60, 0, 120}}, 10.0f}};
    stop.distance = 15.0f;
    stop.helicopter = patrol::HelicopterDescription{{0, 40, 0}, 14.0f, 30.0f, 200.0f};
    level.steps = {stop};
    auto& holder = world.createObject("Levels");
    patrol::prefab::level(world.activeScene(), holder, 5, 1, level);
    engine::GameObject* step = world.find("Levels/Mode5Level1/Step1", true);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& car = step->transform().child(i).gameObject();
        EXPECT_NE(car.getComponent<patrol::GangCar>(), nullptr) << car.name();
        EXPECT_EQ(car.getComponent<patrol::StopCar>()->Dis, 15.0f);
    }
    engine::GameObject* heli = world.find("Levels/Mode5Level1/GangHelicopter1", true);
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(heli->getComponent<patrol::EnemyHelicopter>()->step.get(), step);
}

}  // namespace
