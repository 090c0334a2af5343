// The officer astride the bike as shipped: whichever of the five rides, both hands reach for
// the bars' grips and both feet for the pegs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector3;

// Seats each of five riders on the bike in turn and checks that hands and feet point at the grips
// and pegs. For each limb, the animator gives the joint and the renderer gives the node's
// rotation, which is applied to straight down, the way an unturned limb hangs. That direction is
// compared with the line from joint to target, taken in the rider's own frame. A node with no
// recorded rotation counts as hanging straight down.
Vector3 limbWay(const engine::MeshRenderer& r, const std::string& node) {
    for (const auto& [name, rotation] : r.nodeRotations())
        if (name == node) return rotation * Vector3{0, -1, 0};
    return {0, -1, 0};
}

// Looks at direct children only. It returns a reference, so a missing name cannot come back as
// null: the failure is recorded and the throw ends the test.
engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return c->gameObject();
    ADD_FAILURE() << "no " << name << " under " << parent.name();
    throw std::runtime_error("no " + name);
}

TEST(RiderIK, EveryOfficerOnTheBikeReachesForTheGripsAndPegs) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kBikeMode, 1);
    engine::Log::setConsole(true);
    game.world.runFor(1.0f);
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    engine::GameObject* bike = lm->CurrentBike.get();
    ASSERT_NE(bike, nullptr);
    const struct {
        engine::AvatarIKGoal goal;
        const char* node;
        const char* target;
    } limbs[] = {{engine::AvatarIKGoal::RightHand, "ArmR", "RightGrip"},
                 {engine::AvatarIKGoal::LeftHand, "ArmL", "LeftGrip"},
                 {engine::AvatarIKGoal::RightFoot, "LegR", "RightPeg"},
                 {engine::AvatarIKGoal::LeftFoot, "LegL", "LeftPeg"}};
    engine::GameObject& seat = child(*bike, "RiderSeat");
    for (int c = 1; c <= 5; ++c) {
        // Leaves exactly one rider active for this pass; the frames that follow let its pose be
        // worked out before it is read.
        for (int o = 1; o <= 5; ++o) child(seat, "Rider" + std::to_string(o)).setActive(o == c);
        game.world.runFrames(2);
        engine::GameObject& rider = child(seat, "Rider" + std::to_string(c));
        auto* renderer = rider.getComponent<engine::MeshRenderer>();
        auto* animator = rider.getComponent<engine::Animator>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(animator, nullptr);
        const engine::Transform& t = rider.transform();
        for (const auto& l : limbs) {
            SCOPED_TRACE("rider " + std::to_string(c) + " " + l.node);
            const engine::IKLimb* limb = animator->ikLimb(l.goal);
            ASSERT_NE(limb, nullptr);
            EXPECT_EQ(limb->node, l.node);
            const Vector3 target = child(seat, l.target).transform().position();
            // The joint is stored relative to the rider, so it is turned and moved into the world,
            // where the target's position already is.
            const Vector3 joint = t.position() + t.rotation() * limb->joint;
            // Within reach of an arm (about 0.6 m) or a leg (about 0.9 m) of every officer.
            const float reach = (target - joint).magnitude();
            // The node's first letter tells ArmR and ArmL from LegR and LegL.
            if (l.node[0] == 'A') {
                EXPECT_GT(reach, 0.45f);
                EXPECT_LT(reach, 0.72f);
            } else {
                EXPECT_GT(reach, 0.72f);
                EXPECT_LT(reach, 1.0f);
            }
            // Undoing the rider's rotation puts this in the same frame as limbWay. Both are unit
            // vectors, so a gap of 0.01 is an angle of about 0.6 degrees.
            const Vector3 want = (t.rotation().inverse() * (target - joint)).normalized();
            EXPECT_NEAR((limbWay(*renderer, l.node) - want).magnitude(), 0.0f, 0.01f) << "not pointing at it";
        }
    }
}

}  // namespace
