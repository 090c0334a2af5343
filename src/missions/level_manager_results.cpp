// How a running level ends, and the level controller's small services while it runs.
//
// A level is won when the mission script sets Objectives to 0, and lost when someone sets the
// session status to "Loose"; either then calls OnLevelCheck. The result sequence reads the
// outcome only after 0.76 s, so a failure reported in that window still turns a win into a loss.
// The reward follows load-modify-save: the record is reloaded from the file, changed and saved
// at once, so nothing in memory can overwrite progress made elsewhere.
#include <algorithm>
#include <iterator>
#include <string>

#include "missions/game_play_item_unlocked.hpp"
#include "missions/level_manager.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "services/custom_analytics.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"
#include "vehicles/police_lights.hpp"

namespace patrol {

using engine::Log;

namespace {

constexpr float kCheckSettle = 0.01f;
constexpr float kResultDelay = 0.75f;
constexpr float kVictoryBannerTime = 3.0f;
constexpr float kBadgeTime = 2.0f;
constexpr float kLeaveDelay = 1.0f;
constexpr float kCountDownFrom = 15.0f;
constexpr int kLevelsPerStop = 5;
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 2;

bool showing(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o != nullptr && o->activeSelf();
}

void playOnce(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
    engine::AudioSource* s = source.get();
    if (s != nullptr && clip) s->playOneShot(clip);
}

// At least two digits, as "00" formats a number (a negative one keeps its sign in front).
std::string twoDigits(int n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -static_cast<long long>(n) : n);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string modeAndLevel(const char* what, int level) {
    return "Mode_" + std::to_string(GameManager::Instance().currentMode) + what + std::to_string(level);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Timer.
std::string LevelManager::timerText(int seconds) {
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void LevelManager::GameTimer() {
    GameManager& gm = GameManager::Instance();
    if (LevelTime >= 0.0f && !gm.isLost() && Objectives > 0) LevelTime -= 1.0f;
    if (engine::Text* bar = Game_Elements.Timer_Bar.get()) bar->text = timerText(static_cast<int>(LevelTime));
    if (LevelTime > 0.0f && LevelTime <= kCountDownFrom) {
        engine::setActive(SFX_Elements.CoundDownSFX, true);
    } else if (LevelTime <= 0.0f && !gm.isLost() && Objectives > 0) {
        // "At or below 0" rather than "exactly 0", so a limit that is not a whole number of
        // seconds (or is 0) still runs out instead of counting on for ever.
        gm.GameStatus = GameManager::kLoose;
        engine::setActive(SFX_Elements.CoundDownSFX, false);
        ReportLoss(LossReason::TimeUp);
        OnLevelCheck();
    }
}

// ---------------------------------------------------------------------------------------------
// Result.
void LevelManager::OnLevelCheck() {
    Log::info("LeveleManager_OnLevelCheck_Event_Called");
    const bool lost = GameManager::Instance().isLost();
    if (Objectives > 0 && !lost) return;
    StopAllSounds();
    playOnce(SFX_Elements.FXAudioSource, lost ? SFX_Elements.LevelFailedSFX : SFX_Elements.LevelCompleteSFX);
    startRoutine(OnLevelStatus());
}

void LevelManager::StopAllSounds() {
    Log::info("LeveleManager_Stop_All_Sounds_On_WinOrFail");
    allAudioSource.clear();
    for (engine::AudioSource* source : world().findObjectsOfType<engine::AudioSource>()) {
        allAudioSource.emplace_back(source);
        source->setEnabled(false);
    }
    if (engine::AudioSource* fx = SFX_Elements.FXAudioSource.get()) fx->setEnabled(true);
}

engine::Routine LevelManager::OnLevelStatus() {
    Log::info("LeveleManager_OnLevelStatus_Event_Called");
    co_await wait(kCheckSettle);
    if (isComplete) co_return;
    isComplete = true;
    timeTaken_ = world().clock().time - world().clock().levelLoadTime;
    if (showing(Game_Elements.Instruction_Canves)) {
        Log::warning("Level Status");
        HideInGameInstruction();
    }
    co_await wait(kResultDelay);
    cancelRepeats();
    engine::setActive(BgVoiceOver, false);
    engine::setActive(SFX_Elements.CoundDownSFX, false);
    if (GameManager::Instance().isLost()) {
        const std::string why(lossReasonText(lossReason_));
        if (!why.empty()) Log::info("Level failed: " + why);
        if (engine::Text* line = lossReasonLine.get()) {
            line->text = why;
            line->gameObject().setActive(!why.empty());
        }
        engine::setActive(Game_Elements.LevelFailed, true);
        ShowAds(3, 0.5f);
        CustomAnalytics::logDesignEvent(modeAndLevel("_Level_Failed_", Current));
        co_return;
    }
    UpdateLevel();
    co_await waitForVicyoryDailouge();
}

int LevelManager::lastLevel() const {
    return std::min(kMaxLevel, static_cast<int>(Levels.size()));
}

void LevelManager::UpdateLevel() {
    Log::info("LeveleManager_Update_Level_Event_Called");
    if (DataHandler::Instance() == nullptr) return;
    const int mode = GameManager::Instance().currentMode;
    // A write that fails is kept and tried again by the save's health watch, so the coins are
    // the player's either way.
    const SavedChange change = modifySaved([this, mode](GameData& data) {
        data.coins += kReward;
        const size_t chapter = static_cast<size_t>(mode - 1);
        if (mode >= 1 && data.chapters && chapter < data.chapters->size() && (*data.chapters)[chapter]) {
            Chapters& progress = *(*data.chapters)[chapter];
            // The unlock stops at the last level the mode's content has, so no level past it can
            // ever be chosen.
            if (progress.unlockLevels == Current && Current < lastLevel()) progress.unlockLevels += 1;
        } else {
            Log::warning("LevelManager: the save file has no chapter for mode " + std::to_string(mode) +
                         "; nothing is unlocked");
        }
        return true;
    });
    if (changeMade(change)) {
        coinsWon_ = kReward;
    } else {
        // A record made up here would replace whatever progress the player has.
        Log::error("LevelManager: no readable save file; the reward of level " + std::to_string(Current) +
                   " is not saved");
    }
}

void LevelManager::ReportLoss(LossReason why) {
    if (lossReason_ == LossReason::None) lossReason_ = why;
}

std::string LevelManager::figuresText(double seconds, int kills, int stars) {
    const long whole = std::max(0L, static_cast<long>(seconds));
    const long s = whole % 60;
    std::string text = "Time " + std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
    if (kills > 0) {
        text += "    Kills " + std::to_string(kills);
        text += "\nStars " + std::to_string(stars) + ": one for each kill, kept in your profile";
    }
    return text;
}

void LevelManager::showCoinsWon() {
    Log::info("Level complete: +" + std::to_string(coinsWon_) + " coins");
    if (engine::Text* figures = figuresLine.get()) {
        figures->text = figuresText(timeTaken_, kills_, stars_);
        figures->gameObject().setActive(true);
        Log::info("Level figures: " + figures->text);
    }
    engine::Text* line = coinsWonLine.get();
    if (line == nullptr) return;
    line->text = "+" + std::to_string(coinsWon_);
    line->gameObject().setActive(coinsWon_ > 0);
}

engine::Routine LevelManager::waitForVicyoryDailouge() {
    HideOrActiveCanvas(true);
    showCoinsWon();
    engine::setActive(Victory, true);
    co_await waitRealtime(kVictoryBannerTime);
    engine::setActive(Victory, false);
    CustomAnalytics::logDesignEvent(modeAndLevel("_Level_Completed_", Current));
    // A level that unlocks something shows it first; the reveal's buttons go on to the panel.
    if (auto* reveal = world().findObjectOfType<GamePlayItemUnlocked>();
        reveal && reveal->IsNewItemUnlocked())
        co_return;
    ShowLevelComplete();
}

void LevelManager::ShowLevelComplete() {
    HideOrActiveCanvas(false);
    playOnce(SFX_Elements.FXAudioSource, SFX_Elements.LevelCompleteSFX);
    engine::setActive(Game_Elements.LevelComplete, true);
    ShowAds(4, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Adverts, pause and leaving the level.
void LevelManager::ShowAds(int /*sequence*/, float wait) {
    Log::info("LeveleManager_ShowAd_Event_Called");
    startRoutine(ShowAdsAfter(wait));
    AdsUtility::ShowBigBanner(BigBannerPosition::Left, false);
}

engine::Routine LevelManager::ShowAdsAfter(float delay) {
    co_await waitRealtime(delay);
    AdsUtility::showAd(false);
}

void LevelManager::PauseGame() {
    Log::info("LeveleManager_PasueGame_Event_Called");
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClickSound();
    CustomAnalytics::logDesignEvent("Game_Paused");
    ShowAds(2, 2.0f);
    engine::Time::setTimeScale(0.0f);
    engine::AudioListener::setPaused(true);
}

void LevelManager::ResumeGame() {
    Log::info("LeveleManager_ResumeGame_Event_Called");
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClickSound();
    AdsUtility::hideBigBanner();
    engine::Time::setTimeScale(1.0f);
    engine::AudioListener::setPaused(false);
}

void LevelManager::RetryLevel() {
    Log::info("LeveleManager_Retry_Event_Called");
    engine::AudioListener::setPaused(false);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClickSound();
    if (isLeaving) return;
    engine::setActive(Game_Elements.LoadingScreen, true);
    LeaveLevel(kGameplayScene);
}

void LevelManager::NextLevel() {
    Log::info("LeveleManager_NextLevel_Event_Called");
    engine::AudioListener::setPaused(false);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayNextSound();
    if (isLeaving) return;  // a second tap must not skip a level
    // After every fifth level, and after the last level the mode's content has, the way on is
    // through the menus; a level past the content is never loaded.
    if (Current % kLevelsPerStop != 0 && Current < lastLevel()) {
        engine::setActive(Game_Elements.LoadingScreen, true);
        GameManager::Instance().CurrentLevel += 1;
        LeaveLevel(kGameplayScene);
    } else {
        LeaveLevel(kMenuScene);
    }
}

void LevelManager::MainMenu() {
    Log::info("LeveleManager_MainMenu_Event_Called");
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClickSound();
    if (isLeaving) return;
    engine::setActive(Game_Elements.LoadingScreen, true);
    LeaveLevel(kMenuScene);
}

void LevelManager::LeaveLevel(int scene) {
    isLeaving = true;
    startRoutine(AdWait(scene));
}

engine::Routine LevelManager::AdWait(int scene) {
    engine::Time::setTimeScale(1.0f);
    ShowAds(6, 0.1f);
    co_await wait(kLeaveDelay);
    Log::info("New_Scene_Loading_from_LevelManager___" + std::to_string(scene));
    world().loadScene(scene);
}

// ---------------------------------------------------------------------------------------------
// Feedback and switches.
void LevelManager::PlayEnemyKilledVoiceOver() {
    engine::AudioSource* voice = enemyKilledVoiceOver.get();
    if (voice == nullptr || voice->isPlaying()) return;
    engine::setActive(BgVoiceOver, false);
    if (enemyKilledVoiceOverClips.empty()) return;
    const int pick = engine::Random::range(0, static_cast<int>(enemyKilledVoiceOverClips.size()));
    voice->setClip(enemyKilledVoiceOverClips[static_cast<size_t>(pick)]);
    voice->play();
}

namespace {
// The badge pictures are gold, silver and bronze, in that order (the profile counts them so).
std::string badgeTitle(size_t pick) {
    static constexpr const char* kNames[] = {"Gold", "Silver", "Bronze"};
    return std::string(pick < std::size(kNames) ? kNames[pick] : "Kill") + " badge for the kill";
}
}  // namespace

void LevelManager::ShowBadgeOnEnemyKill() {
    ++kills_;
    for (const auto& ref : Badge) {
        engine::GameObject* slot = ref.get();
        if (slot == nullptr || slot->activeSelf()) continue;
        if (!badgeSprite.empty()) {
            const int pick = engine::Random::range(0, static_cast<int>(badgeSprite.size()));
            if (auto* image = slot->getComponentInChildren<engine::Image>(true)) {
                image->sprite = badgeSprite[static_cast<size_t>(pick)];
            }
            if (auto* label = slot->getComponentInChildren<engine::Text>(true))
                label->text = badgeTitle(static_cast<size_t>(pick));
            auto& store = world().service<engine::PreferenceStore>();
            const std::string key = pref::badgeKey(pick);
            store.setInt(key, store.getInt(key, pref::kBadgeDefault) + 1);
            ++stars_;
        }
        slot->setActive(true);
        startRoutine(HideBadgeLater(slot));
        return;
    }
}

engine::Routine LevelManager::HideBadgeLater(engine::Ref<engine::GameObject> slot) {
    co_await waitRealtime(kBadgeTime);
    engine::setActive(slot, false);
}

void LevelManager::AutoFire(bool fire) {
    Log::info(std::string("AutoFire ") + (fire ? "True" : "False"));
    world().service<engine::PreferenceStore>().setInt(pref::IsAutoFire.name, fire ? 1 : 0);
}

bool LevelManager::switchesPoliceLights(int mode) {
    return mode == kBoatMode || mode == kJeepMode || mode == kHeliMode;
}

void LevelManager::PoliceLightSwitch() {
    if (!switchesPoliceLights(GameManager::Instance().currentMode)) return;
    engine::GameObject* vehicle = CurrentBike.get();
    PoliceLights* lights = vehicle != nullptr ? vehicle->getComponentInChildren<PoliceLights>(true) : nullptr;
    if (lights == nullptr) return;
    PLValue = PLValue == 1 ? 0 : 1;
    lights->activeLight = PLValue == 1;
}

}  // namespace patrol
