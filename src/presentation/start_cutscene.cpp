/*
 * Either shows the rest of the scene at once or starts the timed introduction; the timer in play
 * and the Skip button both end in finish, and finished_ lets it take effect once.
 */
#include "presentation/start_cutscene.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

void StartCutscene::onStart() {
    auto& prefs = world().service<engine::PreferenceStore>();
    if (prefs.getInt(pref::Cutscene.name, pref::Cutscene.defaultValue) == 1) {
        // Marks the introduction as over, so a later Skip cannot raise the music or show the
        // banner.
        finished_ = true;
        gameObject().setActive(false);
        if (engine::GameObject* rest = AllGame.get()) rest->setActive(true);
    } else {
        prefs.setInt(pref::Cutscene.name, 1);
        engine::Log::info("Introduction: playing");
        if (SoundManager* sound = SoundManager::Instance()) sound->MuteBg();
        startRoutine(play());
    }
    // Runs on both paths; in this class only finish shows the top banner again.
    AdsUtility::hideBigBanner();
    AdsUtility::hideBanner();
}

engine::Routine StartCutscene::play() {
    co_await wait(CutSceneTime);
    finish();
}

void StartCutscene::Skip() {
    engine::Log::info("Introduction: skipped");
    finish();
}

void StartCutscene::finish() {
    if (finished_) return;
    finished_ = true;
    engine::Log::info("Introduction: over");
    if (engine::GameObject* rest = AllGame.get()) rest->setActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBg();
    AdsUtility::showBanner();
    // Last: hiding this object ends its routines.
    gameObject().setActive(false);
}

}  // namespace patrol
