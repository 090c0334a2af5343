#pragma once
// The smallest scene enemies fight in: a level controller with the health-bar template, a
// player capsule that writes down every "Damage" it takes, and a holder for the enemies.
#include <utility>
#include <vector>

#include "combat/messages.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "scenes/prefabs/enemy_prefabs.hpp"
#include "support/game/game_fixture.hpp"

namespace enemy_scene {

/// Writes down the scaled time and amount of every "Damage" that reaches its object.
class DamageLog final : public engine::Behaviour {
public:
    std::vector<std::pair<double, float>> hits;
    void Damage(float amount) { hits.emplace_back(world().clock().time, amount); }
    float total() const {
        float sum = 0.0f;
        for (const auto& h : hits) sum += h.second;
        return sum;
    }
    const engine::MessageTable* messageTable() const override {
        static const engine::MessageTable table =
            engine::MessageTable::of<DamageLog>({{patrol::kDamage, &DamageLog::Damage}});
        return &table;
    }
};

struct EnemyScene : game_fixture::GameWorld {
    patrol::LevelManager* lm = nullptr;
    engine::GameObject* player = nullptr;
    DamageLog* playerHits = nullptr;
    engine::GameObject* enemies = nullptr;

    explicit EnemyScene(engine::Vector3 playerAt = {0, 0, 10}) {
        lm = &levelController();
        lm->EnemyHealthCanves = patrol::prefab::enemyHealthBarTemplate();
        player = &make("Player");
        player->transform().setPosition(playerAt);
        auto& capsule = player->addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(1.8f);
        capsule.setCenter({0, 1, 0});
        playerHits = &player->addComponent<DamageLog>();
        lm->PlayerMain = player;
        enemies = &make("Enemies");
    }
    engine::Scene& scene() { return enemies->scene(); }
    /// A mission script whose one step holds `objectives` children besides the enemies.
    patrol::LevelsScript& missionScript(int objectives) {
        auto& root = make("Level");
        auto& step = make("Step1", &root);
        for (int i = 0; i < objectives; ++i) make("Objective" + std::to_string(i), &step);
        auto& script = root.addComponent<patrol::LevelsScript>();
        script.CutsceneTime = 0.0f;
        script.missionsDetail.push_back({&step, {}});
        return script;
    }
};

}  // namespace enemy_scene
