#pragma once
// The level controller of the gameplay scene. At start it reads the session record, picks the
// mode's level list, keeps only the chosen vehicle, places the player, activates the level's
// content and drives the instruction panel; while the level runs it owns the objective count
// and the time limit; at the end it shows the result, pays the reward and unlocks the next
// level, and its buttons pause, resume and leave the level.
#include <functional>
#include <string>
#include <vector>

#include "missions/level_data.hpp"
#include "missions/loss_reason.hpp"
#include "platform/core/component.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas_group.hpp"

namespace patrol {

class LevelManager final : public engine::Behaviour {
public:
    // --- Level lists and session seeding ---------------------------------------------------
    std::vector<Mode> modes;
    int debugMode = 1;
    int debugLevel = 1;
    int debugVehical = 1;
    int debugPlayer = 1;

    // --- Player, vehicles, cameras and controls --------------------------------------------
    engine::Ref<engine::GameObject> PlayerMain;
    /// The chime of a chase gate's checkpoint taken.
    engine::Ref<engine::AudioSource> TrigerAudio;
    /// Builds the floating health bar that enemy soldiers carry, under the given parent.
    std::function<engine::GameObject&(engine::Transform& parent)> EnemyHealthCanves;
    std::vector<engine::Ref<engine::GameObject>> Bike;
    std::vector<engine::Ref<engine::GameObject>> speedBoat;
    std::vector<engine::Ref<engine::GameObject>> Dogs;
    std::vector<engine::Ref<engine::GameObject>> CurrentVehicals;
    engine::Ref<engine::GameObject> CurrentBike;
    engine::Ref<engine::GameObject> PlayerCam;
    engine::Ref<engine::GameObject> bikeCam;
    engine::Ref<engine::GameObject> boatCam;
    engine::Ref<engine::GameObject> dogCam;
    engine::Ref<engine::GameObject> bikeControlls;
    engine::Ref<engine::GameObject> carControlls;
    engine::Ref<engine::GameObject> dogControls;
    engine::Ref<engine::GameObject> convertToVehicalbtn;
    engine::Ref<engine::GameObject> convertToFPSbtn;
    std::vector<engine::SpriteRef> bikeIcons;  ///< bike, boat, dog, jeep, helicopter
    bool IsEqipedMode = false;
    engine::Ref<engine::Transform> currentItsCar;
    bool isRccCar = false;
    engine::Ref<engine::GameObject> heleCutScene;
    engine::Ref<engine::GameObject> BikeOnOff;
    engine::Ref<engine::GameObject> bustured;
    engine::Ref<engine::GameObject> pathLineDrawer;

    // --- HUD ---------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::CanvasGroup>> Canvas;
    engine::Ref<engine::GameObject> blackScreen;
    engine::RenderTexturePtr rt;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    std::vector<Items> items;
    std::vector<Instructions> ins;
    engine::Ref<engine::GameObject> continuebtn1;
    engine::Ref<engine::GameObject> continuebtn2;
    engine::Ref<engine::GameObject> FreeMode;
    /// The helicopter tutorial panel, shown on the first flight of an installation.
    engine::Ref<engine::GameObject> t1;
    bool isInMission = false;
    /// The free-mode mission about to start; cleared when the player leaves a mission zone.
    engine::Ref<engine::GameObject> levelForInstantiate;

    // --- Progress and results ----------------------------------------------------------------
    int Objectives = 0;
    float LevelTime = 0.0f;
    bool isComplete = false;
    engine::Ref<engine::GameObject> Victory;
    engine::Ref<engine::GameObject> BgVoiceOver;
    engine::Ref<engine::AudioSource> enemyKilledVoiceOver;
    std::vector<engine::AudioClipPtr> enemyKilledVoiceOverClips;
    std::vector<engine::Ref<engine::GameObject>> Badge;
    std::vector<engine::SpriteRef> badgeSprite;
    /// The result panels' lines under their titles: the coins the victory paid into the save,
    /// and why the level was lost.
    engine::Ref<engine::Text> coinsWonLine;
    /// The victory panel's figures: the time taken, the kills and the stars they earned.
    engine::Ref<engine::Text> figuresLine;
    engine::Ref<engine::Text> lossReasonLine;

    // --- Checkpoint markers ----------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> CheckPoints;  // marker templates
    int checkPointNo = 0;

    /// The level controller of the loaded gameplay scene; found again after a reload.
    static LevelManager* Instance();

    // Start-up and the instruction panel.
    void HideOrActiveCanvas(bool hide);
    void ShowInGameInstruction(const std::vector<Instructions>& pages);
    void ShowNextInstruction();
    void HideInGameInstruction();
    void HideInGameInstruction2();
    void ShowInstructionForFreeMode();
    void OnStart();
    /// Starts the free-mode mission in `levelForInstantiate`.
    void FreeModeLevelStart();

    // Progress and results.
    void OnLevelCheck();
    void GameTimer();
    void ShowAds(int sequence, float wait);
    /// The victory's last step, after the banner and any reveal of a new item: the HUD back,
    /// the level-complete sound and panel, and the advert after them.
    void ShowLevelComplete();
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void NextLevel();
    void MainMenu();
    void AutoFire(bool fire);
    void PlayEnemyKilledVoiceOver();
    void ShowBadgeOnEnemyKill();
    void setCheckPoint(engine::Transform& parent);
    void PoliceLightSwitch();
    /// The modes whose light button switches the vehicle's police lights (the HUD shows the
    /// button only there, and in the endless area, where it blows the siren).
    static bool switchesPoliceLights(int mode);
    /// Tells the controller why the level is being lost, before `OnLevelCheck`; the first reason
    /// of a level stands (a splash that also kills is still the splash).
    void ReportLoss(LossReason why);
    LossReason lossReason() const { return lossReason_; }
    /// The coins the victory added to the saved record (0 when nothing could be saved).
    int coinsWon() const { return coinsWon_; }
    int kills() const { return kills_; }
    /// "Time 1:23", then the kills and the stars of a level that had some.
    static std::string figuresText(double seconds, int kills, int stars);

    /// The level number being played (a copy of the session's level at start).
    int currentLevel() const { return Current; }
    /// The level list of the current mode.
    const std::vector<Level_Data>& levels() const { return Levels; }
    /// The highest level number of the current mode: its content's last level (at most 20).
    int lastLevel() const;
    int policeLightValue() const { return PLValue; }
    /// The timer text of a whole number of seconds: minutes and seconds, two digits each.
    static std::string timerText(int seconds);

    void onCreate() override;
    void onStart() override;

    static constexpr int kReward = 500;
    static constexpr int kMaxLevel = 20;

private:
    void SpawnPlayer();
    void ActivateLevel();
    void SetVehicleForMode(int mode);
    void showVehicleIcon(size_t icon);
    void LeaveLevel(int scene);
    /// The level data of the level being played, or null (with an error) when there is none.
    const Level_Data* currentLevelData() const;
    void StopAllSounds();
    void UpdateLevel();
    /// Puts the coins the victory paid on the complete panel (hidden when nothing was paid).
    void showCoinsWon();
    engine::Routine OnLevelStatus();
    engine::Routine waitForVicyoryDailouge();
    engine::Routine ShowAdsAfter(float wait);
    engine::Routine AdWait(int scene);
    engine::Routine HideBadgeLater(engine::Ref<engine::GameObject> slot);

    std::vector<Level_Data> Levels;
    int Current = 1;
    int currentIns = -1;
    bool isNotNew = false;
    int i = 0;
    bool isTimerEnabled = false;
    int PLValue = 1;
    std::vector<engine::Ref<engine::AudioSource>> allAudioSource;
    LossReason lossReason_ = LossReason::None;
    int coinsWon_ = 0;
    int kills_ = 0;
    int stars_ = 0;
    double timeTaken_ = 0.0;  // scaled seconds from the level's load to its end: pauses do not count
    bool isLeaving = false;   // a scene load has been asked for; later leave buttons are ignored
};

}  // namespace patrol
