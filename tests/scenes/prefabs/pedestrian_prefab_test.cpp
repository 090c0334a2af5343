// People on the pavements: where they stand in the shipped city, and what a car does to them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/game_content.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/pedestrian_prefab.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "vehicles/collision_script.hpp"
#include "vehicles/pedestrian.hpp"

namespace {

using engine::Vector3;
using patrol::prefab::CityLayout;

// Checks where the city's pedestrians are placed and how one reacts to being driven into. offLine
// gives the distance from a coordinate to the nearest multiple of the block pitch, so 3 m before a
// line and 3 m past it both give 3; the placement test uses it to judge a spot without knowing
// which street it is on. The two car tests build a small world, drive until the hit registers,
// then reverse and drive in again. One watches the death trigger, the other the body's layer and
// how far the car gets.
float offLine(float v) {
    return std::fabs(v - std::round(v / CityLayout::kBlockPitch) * CityLayout::kBlockPitch);
}

TEST(Pedestrians, StandOnThePavementsClearOfEveryLevelsSpawnAndObjectives) {
    engine::Log::setConsole(false);
    std::string error;
    const std::optional<patrol::GameContent> content =
        patrol::GameContent::load(PC_SOURCE_DIR "/content", error);
    ASSERT_TRUE(content) << error;
    const std::vector<patrol::prefab::PedestrianSpot> spots = patrol::prefab::pedestrianSpots(*content);
    // Also keeps the loop below from passing on an empty list.
    EXPECT_GE(spots.size(), 8u) << "a city with hardly anyone on its pavements";
    const float half = CityLayout::kStreetWidth / 2.0f;
    for (const auto& spot : spots) {
        const Vector3 p = spot.position;
        // On the pavement of one street: inside its width, near its edge, and mid-block on the other axis.
        const float x = offLine(p.x);
        const float z = offLine(p.z);
        // The smaller offset is the distance from the centre line of the street the spot stands
        // on, the larger one its distance from the nearest crossing street. Offsets of 5 in x and
        // 25 in z give across = 5 and along = 25.
        const float across = std::min(x, z);
        const float along = std::max(x, z);
        // With the next check this leaves a band 2 m wide along the inside of the street's edge.
        EXPECT_GT(across, half - 2.0f) << p.x << "," << p.z << " stands in the roadway";
        EXPECT_LT(across, half) << p.x << "," << p.z << " stands inside a block";
        EXPECT_GT(along, half + 5.0f) << p.x << "," << p.z << " stands at a junction";
        EXPECT_LE(std::fabs(p.x), CityLayout::kHalfExtent + half);
        EXPECT_LE(std::fabs(p.z), CityLayout::kHalfExtent + half);
        for (const auto& table : content->modes) {
            // A mode may have no table, and the loop below dereferences it.
            if (!table) continue;
            for (const patrol::LevelDescription& level : table->levels) {
                // Gathers the spawn and the points of every step; a step without points adds
                // nothing.
                std::vector<Vector3> places = {level.spawnPosition};
                for (const auto& step : level.steps)
                    places.insert(places.end(), step.points.begin(), step.points.end());
                for (const Vector3& q : places) {
                    // Measured on the ground plane, so a difference in height does not count as
                    // clearance.
                    EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), patrol::prefab::kPedestrianClearance)
                        << level.name << " has a pedestrian at " << p.x << "," << p.z << " by " << q.x << ","
                        << q.z;
                }
            }
        }
    }
}

TEST(Pedestrians, ACarDrivenIntoOneKnocksThemDownOnce) {
    engine::Log::setConsole(false);
    engine::World world;
    engine::Scene& s = world.activeScene();
    auto& ground = world.createObject("Ground");
    // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
    auto& holder = world.createObject("Pedestrians");
    auto& person = patrol::prefab::pedestrian(s, holder, 0, {{0, 0, 20}, 180.0f});  // facing the car
    auto& car = patrol::prefab::car(s, "Car", nullptr, {0, 0.2f, 0}, 0.0f);
    auto* controller = car.getComponent<engine::carphysics::CarController>();
    auto* hit = person.getComponent<patrol::CollisionScript>();
    auto* animator = person.getComponent<engine::Animator>();
    auto* body = person.getComponent<engine::Rigidbody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(animator, nullptr);
    // A second with the car at rest, so that mere contact with the ground would show up as a false
    // hit.
    world.runFor(1.0f);
    EXPECT_FALSE(hit->knockedDown()) << "standing on the pavement is no hit";
    EXPECT_LT(body->velocity().magnitude(), 0.1f) << "a pedestrian stands still until hit";

    controller->setAxes(0.0f, 1.0f);
    // Stops at the first hit, and after 360 frames at the latest, so a car that misses fails the
    // assertion instead of looping for ever.
    for (int i = 0; i < 60 * 6 && !hit->knockedDown(); ++i) world.runFrames(1);
    ASSERT_TRUE(hit->knockedDown()) << "the car drove through without touching them";
    EXPECT_TRUE(animator->isTriggerSet(patrol::CollisionScript::kDeathTrigger));
    world.runFor(1.5f);
    const Vector3 up = person.transform().up();
    // An up.y of 0.8 is a lean of about 37 degrees; upright is 1.
    EXPECT_LT(up.y, 0.8f) << "knocked down, not left standing";

    // Back off and drive into them again: the fall is played once.
    animator->resetTrigger(patrol::CollisionScript::kDeathTrigger);
    controller->setAxes(0.0f, -1.0f);
    world.runFor(2.0f);
    controller->setAxes(0.0f, 1.0f);
    // Twice as long forward as in reverse, to cover the ground given up and reach the body again.
    world.runFor(4.0f);
    // The trigger was cleared before the car backed off, so finding it set here would mean it had
    // been fired a second time.
    EXPECT_FALSE(animator->isTriggerSet(patrol::CollisionScript::kDeathTrigger))
        << "a second hit replayed the fall";
}

TEST(Pedestrians, TheOneACarKnocksDownLiesOnTheGroundAndDoesNotHoldTheCarUp) {
    engine::Log::setConsole(false);
    engine::World world;
    engine::Scene& s = world.activeScene();
    // The rule is applied to this world's own physics service, so a world built by hand has to ask
    // for it. The last part of the test, where the car passes through the body, depends on it.
    patrol::prefab::fallenBodiesMeetOnlyTheGround(world.service<engine::PhysicsWorld>());
    auto& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
    // A wall just behind the pedestrian: the body thrown back is caught against it.
    auto& wall = world.createObject("Wall");
    // The wall is 1 m thick, so its near face is at 24 - 0.5 = 23.5, which is 2.5 m behind the
    // pedestrian at z = 21.
    wall.transform().setPosition({0, 2, 24});
    wall.addComponent<engine::BoxCollider>().setSize({40, 4, 1});
    auto& holder = world.createObject("Pedestrians");
    auto& person = patrol::prefab::pedestrian(s, holder, 0, {{0, 0, 21}, 180.0f});
    auto& car = patrol::prefab::car(s, "Car", nullptr, {0, 0.2f, 0}, 0.0f);
    auto* controller = car.getComponent<engine::carphysics::CarController>();
    controller->setAxes(0.0f, 1.0f);
    auto* lying = person.getComponent<patrol::Pedestrian>();
    for (int i = 0; i < 60 * 8 && !lying->fallen(); ++i) world.runFrames(1);
    ASSERT_TRUE(lying->fallen()) << "the car never knocked them down";
    EXPECT_EQ(person.layer(), patrol::layers::kFallen);
    // The car backs off and drives at the body, caught against the wall, again: it goes through
    // the body up to the wall (its front is 2.1 m ahead of its centre, the wall's face at 23.5).
    controller->setAxes(0.0f, -1.0f);
    world.runFor(1.5f);
    // The fallen layer must still collide with the ground, whatever else it ignores.
    EXPECT_GT(person.transform().position().y, -0.5f) << "the body fell through the ground";
    controller->setAxes(0.0f, 1.0f);
    world.runFor(4.0f);
    // With the front touching the wall at 23.5, the car's centre is at 21.4. The limits below
    // allow 0.2 m either way.
    const float front = car.transform().position().z + 2.1f;
    EXPECT_GT(front, 23.3f) << "held up by the body lying against the wall";
    EXPECT_LT(front, 23.7f) << "the wall still stops the car";
}

}  // namespace
