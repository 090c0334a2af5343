#include <gtest/gtest.h>

#include "combat/ladder.hpp"
#include "combat/weaponselector.hpp"
#include "support/game/on_foot_player.hpp"

using engine::Vector3;
using game_fixture::box;
using game_fixture::OnFootPlayer;

namespace {

// A 4 m block whose face is at z = 1, with a ladder up that face: its trigger runs from the
// ground to 5.2 m, 1 m deep in front of the face.
patrol::Ladder& ladderUpABlock(OnFootPlayer& p) {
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

TEST(PlayerLadder, PushingOnAtItsFootClimbsItWithTheGunsPutAwayAndTheTopLetsGoOntoTheRoof) {
    OnFootPlayer p(game_fixture::walking({0, 0.05f, -1.5f}));
    ladderUpABlock(p);
    auto* selector = p.character->getComponent<patrol::weaponselector>();
    p.run(0.5f);
    EXPECT_FALSE(selector->hideweapons);
    p.input->setAxis("Vertical", 1.0f);
    bool climbing = false;
    for (int i = 0; i < 60 * 4; ++i) {  // 2 m to the foot, then 4 m up at the climbing speed
        p.frames(1);
        if (!p.rotate->climbing) continue;
        climbing = true;
        EXPECT_TRUE(selector->hideweapons) << "the guns are put away while climbing";
        if (p.position().y > 1.5f) {
            EXPECT_NEAR(p.position().z, 0.55f, 0.1f) << "pulled onto the ladder's line";
        }
    }
    EXPECT_TRUE(climbing);
    EXPECT_NEAR(p.character->transform().eulerAngles().y, 0.0f, 1.0f) << "facing the ladder";
    p.input->setAxis("Vertical", 0.0f);
    p.run(1.0f);
    EXPECT_NEAR(p.position().y, 4.0f, 0.1f) << "on the roof";
    EXPECT_GT(p.position().z, 1.5f);
    EXPECT_FALSE(p.pc->climbladder);
    EXPECT_FALSE(selector->hideweapons);
}

TEST(PlayerLadder, PushingOnWithTheBackToItDoesNotClimb) {
    OnFootPlayer p(game_fixture::walking({0, 0.05f, 0.4f}));
    ladderUpABlock(p);
    p.character->transform().setEulerAngles({0, 180, 0});    // facing away from the face
    p.camera->transform().setLocalEulerAngles({0, 180, 0});  // so "back" is towards the ladder
    p.run(0.5f);
    p.input->setAxis("Vertical", -1.0f);
    p.run(1.0f);
    EXPECT_TRUE(p.pc->climbladder);
    EXPECT_LT(p.position().y, 0.1f);
}

TEST(PlayerLadder, WithoutTheStickTheClimberHangsOnAndASensorColliderDoesNotClimb) {
    OnFootPlayer p(game_fixture::walking({0, 0.05f, -1.5f}));
    ladderUpABlock(p);
    // A wide sensor on the player, as the scene's city-car sensor, must not count as the capsule.
    auto& sensor = p.character->addComponent<engine::SphereCollider>();
    sensor.setTrigger(true);
    sensor.setRadius(3.0f);
    p.run(0.5f);
    EXPECT_FALSE(p.pc->climbladder) << "the sensor reaches the ladder, the capsule does not";
    p.input->setAxis("Vertical", 1.0f);
    p.run(1.0f);  // to the foot and a little way up
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.3f);
    const float y = p.position().y;
    ASSERT_GT(y, 0.1f) << "on the ladder";
    p.run(1.0f);
    EXPECT_NEAR(p.position().y, y, 0.05f) << "holding on, not falling";
    EXPECT_NEAR(p.position().z, 0.55f, 0.1f) << "held at the ladder's line";
}
