// The plain kill target: "Damage" wears its health down, the kill is reported once, and the
// target hides but stays in its step so the step's objective count does not change under it.
#include <gtest/gtest.h>

#include "combat/messages.hpp"
#include "missions/kill_target.hpp"
#include "support/game/checkpoint_rig.hpp"

using Rig = game_fixture::CheckpointRig;
using engine::GameObject;
using patrol::KillTarget;

namespace {

struct Targets {
    KillTarget* first = nullptr;
    KillTarget* second = nullptr;
    GameObject* hitBox = nullptr;  // a child of the first target, where shots land

    void build(Rig& r) {
        first = &r.world.createObject("Target0", &r.step(0)).addComponent<KillTarget>();
        second = &r.world.createObject("Target1", &r.step(0)).addComponent<KillTarget>();
        hitBox = &r.world.createObject("HitBox", &first->gameObject());
        hitBox->addComponent<engine::BoxCollider>();
    }
    void shoot(float amount) const {
        hitBox->getComponent<engine::BoxCollider>()->sendMessageUpwards(patrol::kDamage, amount);
    }
};

}  // namespace

TEST(KillTarget, DamageSentToItsColliderWearsItsHealthDown) {
    Targets t;
    Rig rig({.configure = [&](Rig& r) { t.build(r); }});
    t.shoot(30.0f);
    t.shoot(0.0f);
    t.shoot(-50.0f);
    EXPECT_FLOAT_EQ(t.first->health, 70.0f) << "nothing heals it";
    EXPECT_FALSE(t.first->isDead());
    EXPECT_TRUE(t.first->gameObject().activeSelf());
}

TEST(KillTarget, ItsDeathIsCountedOnceTwoSecondsLaterAndItStaysInTheStep) {
    Targets t;
    Rig rig({.configure = [&](Rig& r) { t.build(r); }});
    rig.world.runFrames(1);
    ASSERT_EQ(rig.script->currentMissionObjectives, 2);

    t.shoot(60.0f);
    t.shoot(40.0f);  // exactly to 0
    EXPECT_TRUE(t.first->isDead());
    EXPECT_FALSE(t.first->gameObject().activeSelf());
    EXPECT_EQ(rig.step(0).transform().childCount(), 2) << "the object stays, so counts stay";

    t.first->Damage(25.0f);  // a late hit on the body
    rig.world.runFor(1.9f);
    EXPECT_EQ(rig.script->currentMissionObjectives, 2);
    rig.world.runFor(0.2f);
    EXPECT_EQ(rig.script->currentMissionObjectives, 1);
    rig.world.runFor(3.0f);
    EXPECT_EQ(rig.script->currentMissionObjectives, 1) << "one kill, counted once";

    t.second->Damage(500.0f);
    rig.world.runFor(2.1f);
    EXPECT_EQ(rig.script->currentMission, 1) << "the last kill ends the step";
}
