/*
 * Puts gunmen and a player at chosen distances in an enemy scene, runs scaled time and checks who
 * was hit, when and for how much. The scene records each hit on the player as a pair of time and
 * damage, which most of the shooting tests read. Damage to a gunman is sent as a message, and its
 * effects are followed through the health bar, his removal and the mission script's count.
 */
#include "enemies/enemy_ai.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include "enemies/enemy_scene.hpp"

#include "platform/animation/animator.hpp"
#include "platform/packages/damageindicator/damage_indicator.hpp"
#include "support/case_name.hpp"

namespace {

using enemy_scene::EnemyScene;

// Every gunman here starts with 100 hit points, which the sums below rest on. The reference
// returned is good only while his object exists, and he is removed after his death.
patrol::EnemyAi& gunmanAt(EnemyScene& s, const std::string& name, engine::Vector3 at) {
    return *patrol::prefab::gunman(s.scene(), name, *s.enemies, at, 0.0f, 100.0f)
                .getComponent<patrol::EnemyAi>();
}

struct RangeCase {
    std::string name;
    float distance;
    bool attacks;
};

class GunmanRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GunmanRange, AttacksAPlayerAtMostSeventyMetresAway) {
    // With the gunman at the origin and the player on the z axis, the parameter is itself the
    // distance between them.
    EnemyScene s({0, 0, GetParam().distance});
    patrol::EnemyAi& enemy = gunmanAt(s, "Gunman", {0, 0, 0});
    s.runScaled(3.0);  // a first cycle in range shoots within 2.4 s
    EXPECT_FLOAT_EQ(enemy.distance(), GetParam().distance);
    if (GetParam().attacks) {
        // Exactly one hit: the first shot comes within 2.4 s and the gun then cools for 4 s, so a
        // second cannot fall inside the 3 s run.
        ASSERT_EQ(s.playerHits->hits.size(), 1u);
        EXPECT_FLOAT_EQ(s.playerHits->hits[0].second, 20.0f);
    } else {
        EXPECT_TRUE(s.playerHits->hits.empty());
        EXPECT_FALSE(enemy.gameObject().getComponent<engine::Animator>()->getBool("Attack"));
    }
}

// The two cases sit on either side of the limit and show that 70 itself still counts as in range.
INSTANTIATE_TEST_SUITE_P(Enemies, GunmanRange,
                         ::testing::Values(RangeCase{"At70", 70.0f, true},
                                           RangeCase{"At70_01", 70.01f, false}),
                         testing_support::caseName<RangeCase>);

TEST(Gunman, HitsAPlayerOnTheSameGroundTwentyAShotAtMostOnceInFourSeconds) {
    EnemyScene s({3, 0, 25});
    gunmanAt(s, "Gunman", {0, 0, 0});
    s.runScaled(60.0);
    const auto& hits = s.playerHits->hits;
    // A cycle takes 1.7 to 3.7 s and the gun cools for 4 s: a shot every 4 to 7.7 s.
    EXPECT_GE(hits.size(), 8u);
    // Shots at least 4 s apart fit 15 times into 60 s. At the slowest, a first shot at 2.4 s and
    // seven more 7.7 s apart end at 56.3 s, which gives the lower bound of 8.
    EXPECT_LE(hits.size(), 15u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].second, 20.0f);
        if (i > 0) {
            EXPECT_GE(hits[i].first - hits[i - 1].first, 4.0 - 1e-6);
        }
    }
}

TEST(Gunman, SixtyThenFortyKillsHimOnceAndLaterDamageIsIgnored) {
    EnemyScene s({0, 0, 100});  // out of range: he only takes the hits
    patrol::LevelsScript& script = s.missionScript(5);
    patrol::EnemyAi& enemy = gunmanAt(s, "Gunman", {0, 0, 0});
    // Becomes null when the object is destroyed, so the removal can be tested without touching the
    // enemy reference, which is dead by then.
    engine::Ref<engine::GameObject> body = &enemy.gameObject();
    s.runScaled(0.5);
    const int before = script.currentMissionObjectives;
    ASSERT_EQ(before, 5);
    ASSERT_NE(enemy.healthFillHUD.get(), nullptr);
    ASSERT_NE(enemy.HealthCanves.get(), nullptr);

    enemy.sendMessage(patrol::kDamage, 60.0f);
    // 60 of 100 points are gone, so the bar stands at 0.4. It shows after a wound and is hidden
    // again once he dies.
    EXPECT_FLOAT_EQ(enemy.healthFillHUD->fillAmount(), 0.4f);
    EXPECT_TRUE(enemy.HealthCanves->activeSelf());
    enemy.sendMessage(patrol::kDamage, 40.0f);
    EXPECT_TRUE(enemy.isDying());
    EXPECT_FALSE(enemy.HealthCanves->activeSelf());
    EXPECT_TRUE(enemy.gameObject().getComponent<engine::Animator>()->getBool("Die"));
    s.runScaled(1.0);
    enemy.sendMessage(patrol::kDamage, 50.0f);  // before removal: ignored
    EXPECT_FLOAT_EQ(enemy.hitPoints, 0.0f);

    // 1.0 s has already passed since the death, so this reaches 2.1 s, just past the removal.
    s.runScaled(1.1);  // removed and reported 2 s after death
    EXPECT_EQ(body.get(), nullptr);
    s.runScaled(2.1);  // the script counts it 2 s after the report
    EXPECT_EQ(script.currentMissionObjectives, 4);
    // Extra time in which a kill counted twice would bring the number down to 3.
    s.runScaled(5.0);
    EXPECT_EQ(script.currentMissionObjectives, 4);
    EXPECT_TRUE(s.log.contains("Enemies/Gunman down"));
}

TEST(Gunman, WithNoMissionScriptAKillOnlyRemovesHim) {
    EnemyScene s({0, 0, 100});
    patrol::EnemyAi& enemy = gunmanAt(s, "Gunman", {0, 0, 0});
    engine::Ref<engine::GameObject> body = &enemy.gameObject();
    s.runScaled(0.1);
    // More than his 100 points in one hit, so he dies without being wounded first.
    enemy.sendMessage(patrol::kDamage, 150.0f);
    s.runScaled(2.1);
    EXPECT_EQ(body.get(), nullptr);
}

TEST(Gunman, TheRearOneOfTwoInALineHitsTheFrontOne) {
    EnemyScene s({0, 0, 20});
    patrol::EnemyAi& rear = gunmanAt(s, "Rear", {0, 0, 0});
    patrol::EnemyAi& front = gunmanAt(s, "Front", {0, 0, 6});
    s.runScaled(3.0);
    // Front stands between Rear and the player and takes Rear's shot of 20, leaving 80 of 100.
    EXPECT_FLOAT_EQ(front.hitPoints, 80.0f);
    EXPECT_FLOAT_EQ(rear.hitPoints, 100.0f);
    EXPECT_EQ(s.playerHits->hits.size(), 1u);  // the front one's shot
}

TEST(Gunman, SwitchedOffAndOnAgainHeGoesOnShooting) {
    EnemyScene s({0, 0, 15});
    patrol::EnemyAi& enemy = gunmanAt(s, "Gunman", {0, 0, 0});
    s.secondsUntil([&] { return !s.playerHits->hits.empty(); }, 5.0);
    ASSERT_EQ(s.playerHits->hits.size(), 1u);
    enemy.gameObject().setActive(false);  // in the middle of his cool-down
    s.runScaled(1.0);
    enemy.gameObject().setActive(true);
    // Longer than the slowest gap of 7.7 s between shots, so a second hit must come if his cycle
    // started again.
    s.runScaled(12.0);
    EXPECT_GE(s.playerHits->hits.size(), 2u);
}

TEST(Gunman, TheDeadPlayerLeavesHimIdle) {
    EnemyScene s({0, 0, 15});
    patrol::EnemyAi& enemy = gunmanAt(s, "Gunman", {0, 0, 0});
    s.secondsUntil([&] { return !s.playerHits->hits.empty(); }, 5.0);
    s.world.destroy(*s.player);
    s.runScaled(1.5);  // the pass under way ends
    bool attacked = false;
    const double end = s.now() + 10.0;
    // The flag is read after every frame, since an attack that began and ended between two looks
    // would otherwise go unseen.
    while (s.now() < end) {
        s.world.runFrames(1);
        attacked = attacked || enemy.gameObject().getComponent<engine::Animator>()->getBool("Attack");
    }
    EXPECT_FALSE(attacked);
}

}  // namespace

namespace {

TEST(Gunman, AHitOnThePlayerShowsOnTheHitArrowWhereItCameFrom) {
    EnemyScene s({0, 0, 10});  // the player looks along +z, the gunman stands behind him
    auto& arrow = s.make("DamageIndicator");
    auto& indicator = arrow.addComponent<engine::damageindicator::DamageIndicator>();
    // The angle is measured from this transform, so the result depends on the way the player
    // faces.
    indicator.viewer = &s.player->transform();
    gunmanAt(s, "Gunman", {0, 0, 0});
    s.secondsUntil([&] { return !s.playerHits->hits.empty(); }, 5.0);
    ASSERT_EQ(s.playerHits->hits.size(), 1u);
    EXPECT_FLOAT_EQ(indicator.visibility(), 1.0f);
    // Straight behind may come out as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::fabs(indicator.angle()), 180.0f, 0.5f);
}

}  // namespace
