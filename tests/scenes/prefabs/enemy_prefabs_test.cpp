// Kill steps built from their table entry: who stands at each kill point, their squad, and cover
// points kept out of the step, whose children are its objectives.
#include <gtest/gtest.h>

#include <string>

#include "combat/set_auto_aim.hpp"
#include "enemies/enemy_ai.hpp"
#include "enemies/enemy_health_filler.hpp"
#include "missions/kill_target.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/packages/enemyai/cover_point.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "support/case_name.hpp"

namespace {

using Enemy = patrol::StepDescription::Enemy;

// Builds a level with a single kill step for each kind of enemy and checks the objects that come
// out. INSTANTIATE_TEST_SUITE_P feeds the KindCase values to the one test body, which writes the
// description, hands it to prefab::level and looks the results up by path. The checks every kind
// shares come first, and a switch then picks those of the kind at hand.
struct KindCase {
    std::string name;
    Enemy enemy;
};

class KillStepEnemies : public ::testing::TestWithParam<KindCase> {};

TEST_P(KillStepEnemies, StandAtTheKillPointsAsTheStepsChildren) {
    engine::World world;
    patrol::LevelDescription level;
    level.name = "Gang";
    level.spawnPosition = {0, 0, -30};
    patrol::StepDescription step;
    step.kind = patrol::StepDescription::Kind::Kills;
    step.enemy = GetParam().enemy;
    step.points = {{0, 0, 0}, {4, 0, 2}, {-4, 0, 2}};
    // Soldiers alone are given cover; for the other kinds the list stays empty, which is why the
    // end of the test expects no Cover1 object.
    if (step.enemy == Enemy::Soldier) step.cover = {{6, 0, 6}, {-6, 0, 6}};
    level.steps = {step};
    auto& holder = world.createObject("Levels");
    patrol::prefab::level(world.activeScene(), holder, 1, 1, level);
    engine::GameObject* mission = world.find("Levels/Mode1Level1/Step1", true);
    ASSERT_NE(mission, nullptr);
    // A Cover1 placed under the step would make this 4. The assertion also keeps the child(i)
    // calls below within range.
    ASSERT_EQ(mission->transform().childCount(), 3);  // the objectives: the three enemies only
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& e = mission->transform().child(i).gameObject();
        // Names count from one while children count from zero: child 0 is Target1, child 2 is
        // Target3.
        EXPECT_EQ(e.name(), "Target" + std::to_string(i + 1));
        EXPECT_NE(e.getComponentInChildren<patrol::SetAutoAim>(true), nullptr);
        switch (GetParam().enemy) {
            case Enemy::Gunman:
                ASSERT_NE(e.getComponent<patrol::EnemyAi>(), nullptr);
                // His feet on the kill point, facing the spawn.
                EXPECT_FLOAT_EQ(e.transform().position().y, 0.0f);
                // The spawn is at z = -30 and the points at z = 0 and 2, so facing it means
                // looking almost straight down -z. From (4, 0, 2) the direction is (-4, 0, -32),
                // whose normalised z is about -0.99.
                EXPECT_LT(e.transform().forward().z, -0.8f);
                break;
            case Enemy::Soldier: {
                auto* soldier = e.getComponent<engine::enemyai::TacticalSoldier>();
                ASSERT_NE(soldier, nullptr);
                // The squad component sits on the step object, so all three soldiers must point to
                // that same one.
                EXPECT_EQ(soldier->squad.get(), mission->getComponent<engine::enemyai::Squad>());
                EXPECT_NE(e.getComponent<engine::NavMeshAgent>(), nullptr);
                EXPECT_NE(e.getComponent<patrol::EnemyHealthFiller>(), nullptr);
                EXPECT_EQ(e.getComponentsInChildren<engine::enemyai::HitBox>(true).size(), 2u);
                break;
            }
            case Enemy::Target:
                EXPECT_NE(e.getComponent<patrol::KillTarget>(), nullptr);
                break;
        }
    }
    engine::GameObject* cover = world.find("Levels/Mode1Level1/Cover1", true);
    if (GetParam().enemy == Enemy::Soldier) {
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getComponentsInChildren<engine::enemyai::CoverPoint>(true).size(), 2u);
    } else {
        EXPECT_EQ(cover, nullptr);
    }
}

// The last argument gives each case its name in the test list, where GoogleTest wants unique names
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, KillStepEnemies,
                         ::testing::Values(KindCase{"Gunmen", Enemy::Gunman},
                                           KindCase{"Soldiers", Enemy::Soldier},
                                           KindCase{"Targets", Enemy::Target}),
                         testing_support::caseName<KindCase>);

}  // namespace
