#pragma once
// The endless missions: a cycling chain of short police missions in the city. Entering a start
// spot briefs the next mission of the list in a dialog and shows a three-line checklist (blow
// the siren, complete the chase, reach the objective count). With the siren and the objective
// lines ticked the mission is complete: it pays 200 coins (load-modify-save), its vehicles go 2 s
// later, the spots come back on the minimap and the next spot entered starts the next mission,
// back to the first after the last. It needs nothing from the level controller.
//
// Ticks count only while a mission runs: a siren blown after a completion, or an objective
// reached by then, neither completes that mission again nor pays twice.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

/// One endless mission: its vehicles and actors, how many objectives it needs, its checklist.
struct Cars {
    engine::Ref<engine::GameObject> car;
    int carobjectives = 1;
    std::vector<std::string> details;
};

class EndlessMode final : public engine::Behaviour {
public:
    /// Objectives reached in the current mission.
    int objectives = 0;
    std::vector<Cars> enemies;
    /// The briefing text of each mission (same index as `enemies`).
    std::vector<std::string> texts;
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> dialogText;
    /// Shown for 1 s when a spot is entered while a mission runs.
    engine::Ref<engine::GameObject> missionText;
    engine::Ref<engine::GameObject> missionDetails;
    /// The checklist: line 0 the siren, 1 the chase, 2 the objectives.
    std::vector<engine::Ref<engine::Text>> detailsText;
    std::vector<engine::Ref<engine::Image>> detailsCheck;
    engine::Ref<engine::GameObject> MissionCompleted;
    engine::SpriteRef check;
    engine::SpriteRef uncheck;
    std::vector<engine::Ref<engine::MinimapItem>> spots;

    /// The endless-mode controller of the running world, or null.
    static EndlessMode* instance();

    /// Activates every start spot.
    void TutorialEnded();
    /// A spot was entered: starts the next mission, or says one is running.
    void SetMission();
    void SirenBLown();
    void ChaseComplete();
    /// One objective of the current mission reached.
    void SetObjective();

    /// The index of the current (or next) mission.
    int current() const { return rnd; }
    bool started() const { return gameStarted; }
    bool missionDone() const { return objectiveDone; }
    /// A mission has been briefed and is not complete yet.
    bool running() const { return gameStarted && !objectiveDone; }

    void onStart() override;
    void onDestroy() override;

    static constexpr int kReward = 200;
    static constexpr float kNoticeTime = 1.0f;
    static constexpr float kRemoveDelay = 2.0f;
    static constexpr size_t kSirenLine = 0;
    static constexpr size_t kChaseLine = 1;
    static constexpr size_t kObjectiveLine = 2;

private:
    void Brief(int mission);
    void CompleteMission();
    void setCheck(size_t line, const engine::SpriteRef& sprite);
    bool shows(size_t line, const engine::SpriteRef& sprite) const;
    void showSpots(bool shown);
    void PayReward();
    engine::Routine ShowMissionText();
    engine::Routine RemoveMissionLater(int mission);

    int rnd = 0;
    bool gameStarted = false;
    bool objectiveDone = false;
};

}  // namespace patrol
