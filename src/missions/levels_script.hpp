#pragma once
// The mission script on the root of every level's content: it opens the level with the first
// step's pages and an optional intro cut-scene, counts the objectives of the current step, moves
// on when they are done, and reports the end of the level to the level controller.
#include <functional>
#include <vector>

#include "missions/mission_detail.hpp"
#include "platform/core/component.hpp"

namespace patrol {

class LevelsScript final : public engine::Behaviour {
public:
    /// Raised after the intro cut-scene has been closed.
    std::vector<std::function<void()>> cutSceneOver;
    engine::Ref<engine::Transform> playerTarget;
    bool isOnlyChase = false;
    bool isBusLevel = false;
    engine::Ref<engine::Transform> bus;
    std::vector<MissionDetail> missionsDetail;
    int currentMission = 0;
    int currentMissionObjectives = 0;
    engine::Ref<engine::GameObject> cutScene;
    engine::Ref<engine::GameObject> stoppingPoint;
    engine::Ref<engine::GameObject> Civilians;
    bool mergedCutScene = false;
    float CutsceneTime = 5.0f;

    /// The active mission script, or null.
    static LevelsScript* Instance();

    void Initilize();
    void InitForLevel1();
    void OnBus();
    void OnMission();
    void EnemyKilled();
    void OnMissionObjectiveComplete();
    void NextObjectiveOn(bool isPolicePoint);
    void OnMissionComplete();
    /// True when `objective` is a checkpoint of a step's chain whose turn has not come (or has
    /// gone): a child of a step other than the current one, or of the current step but not
    /// the next checkpoint of its chain. False for anything that is not a step's child.
    bool isOutOfTurn(const engine::GameObject& objective) const;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

    static constexpr float kKillDelay = 2.0f;

private:
    engine::Routine Intro();
    engine::Routine CountKillLater();
    void raiseCutSceneOver();
    int objectiveCountOf(int step) const;
};

}  // namespace patrol
