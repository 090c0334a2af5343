#include <gtest/gtest.h>

#include "combat/ladder.hpp"
#include "combat/weaponselector.hpp"
#include "player_fixture.hpp"

using engine::Vector3;
using player_fixture::box;
using player_fixture::Player;

namespace {

// A 4 m block whose face is at z = 1, with a ladder up that face: its trigger runs from the
// ground to 5.2 m, 1 m deep in front of the face.
patrol::Ladder& ladderUpABlock(Player& p) {
    box(p.world, "Block", {0, 2, 3}, {6, 4, 4});
    auto& o = p.world.createObject("Ladder");
    o.transform().setPosition({0, 0, 1});
    o.transform().setEulerAngles({0, 180, 0});  // facing away from the face
    auto& zone = o.addComponent<engine::BoxCollider>();
    zone.setTrigger(true);
    zone.setCenter({0, 2.6f, 0.5f});
    zone.setSize({1.2f, 5.2f, 1.0f});
    return o.addComponent<patrol::Ladder>();
}

}  // namespace

TEST(PlayerLadder, AJumpGrabsItTheStickClimbsAndTheTopLetsGoOntoTheRoof) {
    Player p({0, 0.05f, -1.5f});
    ladderUpABlock(p);
    auto* selector = p.character->getComponent<patrol::weaponselector>();
    p.run(1.6f);
    p.input->setAxis("Vertical", 1.0f);
    p.run(0.5f);
    ASSERT_TRUE(p.pc->climbladder) << "walked into the ladder's volume";
    EXPECT_TRUE(p.cc->isGrounded()) << "standing at its foot";
    EXPECT_FALSE(selector->hideweapons);
    p.input->hold("Jump", 0.1f);
    bool climbed = false;
    for (int i = 0; i < 60 * 4 && !climbed; ++i) {
        p.frames(1);
        if (p.rotate->climbing) {
            EXPECT_TRUE(selector->hideweapons) << "the guns are put away while climbing";
            EXPECT_GT(p.pc->moveDirection.y, 0.0f);
        }
        climbed = p.position().y > 3.0f;
    }
    ASSERT_TRUE(climbed) << "climbed up the face";
    EXPECT_NEAR(p.character->transform().eulerAngles().y, 0.0f, 1.0f) << "facing the ladder";
    p.run(2.0f);  // up past the top of the ladder and a few steps onto the roof
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.5f);
    EXPECT_FALSE(p.pc->climbladder);
    EXPECT_TRUE(p.cc->isGrounded());
    EXPECT_NEAR(p.position().y, 4.0f, 0.1f) << "on the roof";
    EXPECT_GT(p.position().z, 1.5f);
    EXPECT_FALSE(selector->hideweapons);
}

TEST(PlayerLadder, WithoutTheStickTheClimberHangsOnAndASensorColliderDoesNotClimb) {
    Player p({0, 0.05f, -1.5f});
    ladderUpABlock(p);
    // A wide sensor on the player, as the scene's city-car sensor, must not count as the capsule.
    auto& sensor = p.character->addComponent<engine::SphereCollider>();
    sensor.setTrigger(true);
    sensor.setRadius(3.0f);
    p.run(0.5f);
    EXPECT_FALSE(p.pc->climbladder) << "the sensor reaches the ladder, the capsule does not";
    p.run(1.1f);
    p.input->setAxis("Vertical", 1.0f);
    p.run(0.5f);
    p.input->hold("Jump", 0.1f);
    p.run(0.6f);
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.3f);
    const float y = p.position().y;
    ASSERT_GT(y, 0.1f) << "on the ladder";
    p.run(1.0f);
    EXPECT_NEAR(p.position().y, y, 0.05f) << "holding on, not falling";
    EXPECT_NEAR(p.position().z, 0.55f, 0.1f) << "held at the ladder's line";
}
