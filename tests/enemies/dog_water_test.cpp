// The sea round the dog's island: the dog that falls in dies (and the level fails a quarter of a
// second later); its jaw's reach, an officer or a crate going in does not kill it.
#include <gtest/gtest.h>

#include "enemies/deer_controllers.hpp"
#include "enemies/dog_water.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/game_manager.hpp"
#include "session/mode_filter.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

TEST(DogWater, OnlyTheDogsBodyGoingInKillsItAndFailsTheLevel) {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    engine::World world;
    world.service<engine::DataDirectory>().setPath(dir.path());
    world.createObject("LevelManager").addComponent<patrol::LevelManager>();
    auto& sea = world.createObject("Sea");
    sea.addComponent<engine::BoxCollider>().setTrigger(true);
    auto& water = sea.addComponent<patrol::DogWater>();
    auto& dogObject = world.createObject("Dog");
    auto& body = dogObject.addComponent<engine::CapsuleCollider>();
    dogObject.addComponent<engine::Rigidbody>().useGravity = false;
    auto& dog = dogObject.addComponent<patrol::DeerControllers>();
    auto& jaw = world.createObject("Jaw", &dogObject).addComponent<engine::SphereCollider>();
    jaw.setTrigger(true);
    auto& officer = world.createObject("Player");
    officer.setTag("Player");
    auto& officerBody = officer.addComponent<engine::BoxCollider>();
    world.runFrames(1);

    water.onTriggerEnter(jaw);
    water.onTriggerEnter(officerBody);
    EXPECT_FALSE(dog.isDead());
    water.onTriggerEnter(body);
    EXPECT_TRUE(dog.isDead());
    EXPECT_EQ(dog.moveSpeed, 0.0f);
    EXPECT_EQ(log.count("DogWater: Dog fell into the sea"), 1);
    world.runFor(0.2f);
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
    water.onTriggerEnter(body);  // still in the water: one death, one line
    world.runFor(0.1f);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    EXPECT_EQ(log.count("DogWater: Dog fell into the sea"), 1);
}

TEST(ModeFilter, AnObjectIsKeptOnlyInItsModes) {
    for (int mode = 1; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        engine::World world;
        patrol::GameManager::Instance().currentMode = mode;
        world.beginBatch();  // as a scene is built: the fields are set before it wakes
        auto& o = world.createObject("HarbourWater");
        o.addComponent<patrol::ModeFilter>().modes = {1, 4, 5, 6};
        world.endBatch();
        EXPECT_EQ(o.activeSelf(), mode != 2 && mode != 3);
    }
}

}  // namespace
