#include <gtest/gtest.h>

#include "combat/climb_pose.hpp"
#include "combat/gun_arm_pose.hpp"
#include "combat/ladder.hpp"
#include "combat/weaponselector.hpp"
#include "platform/render/mesh_renderer.hpp"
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

// How far the model's node is turned from its rest pose, degrees.
float turnOf(const engine::MeshRenderer& body, const char* node) {
    for (const auto& [name, q] : body.nodeRotations())
        if (name == node) return engine::Quaternion::angle(q, engine::Quaternion::identity());
    return 0.0f;
}

}  // namespace

TEST(PlayerLadder, TheClimberReachesUpHandOverHandAndHangsHisArmsAgainOnTheRoof) {
    OnFootPlayer p(game_fixture::walking({0, 0.05f, -1.5f}));
    ladderUpABlock(p);
    auto& body = p.character->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
    p.character->addComponent<patrol::ClimbPose>();
    p.run(0.2f);
    EXPECT_FALSE(p.character->getComponent<patrol::ClimbPose>()->posed());
    p.input->setAxis("Vertical", 1.0f);
    float lowest = 180.0f, highest = 0.0f;
    bool handOverHand = false;
    for (int i = 0; i < 60 * 2; ++i) {  // to the foot and a metre or two up
        p.frames(1);
        if (!p.rotate->climbing) continue;
        const float left = turnOf(body, "ArmL"), right = turnOf(body, "ArmR");
        EXPECT_GT(left, 120.0f) << "the arms reach up over the head";
        lowest = std::min(lowest, left);
        highest = std::max(highest, left);
        if (std::fabs(left - right) > 20.0f) handOverHand = true;
    }
    EXPECT_GT(highest - lowest, 25.0f) << "each hand goes up rung by rung";
    EXPECT_TRUE(handOverHand) << "one hand high while the other is low";
    // Stopped on the ladder he holds still.
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.3f);
    const float held = turnOf(body, "ArmL");
    p.run(0.5f);
    EXPECT_NEAR(turnOf(body, "ArmL"), held, 0.5f);
    // On up, over the edge: the arms and legs hang again.
    p.input->setAxis("Vertical", 1.0f);
    p.run(1.3f);
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.5f);
    ASSERT_NEAR(p.position().y, 4.0f, 0.1f) << "on the roof";
    for (const char* node : {"ArmL", "ArmR", "LegL", "LegR"}) EXPECT_LT(turnOf(body, node), 0.5f) << node;
}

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
