/*
 * Runs the main menu: it prepares the panel when it is created and each time it is shown, and
 * answers its buttons and the back key. Showing the panel resets engine-wide state, reloads the
 * saved record and schedules the delayed advert calls; from then on every frame redraws the coin
 * balance from the record in memory. The button handlers hand over to the panel switcher, the
 * settings screen, the feedback mail or an address from the build's settings. Whether the menu was
 * shown before is kept by the world, while the back-key state belongs to the component.
 */
#include "menus/main_menu_handler.hpp"

#include "menus/all_selection_handler.hpp"
#include "menus/feedback_mail.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/ads/ad_overlay.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/event_system.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "services/custom_analytics.hpp"
#include "session/chapter_migration.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "session/save_health.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
// Lasts as long as the running world, which is the game's process.
struct MainMenuRunState {
    // Held by the world and not by the component, so it outlives a reload of the menu scene.
    bool isAdShow = false;
};

// Opens the address `pick` takes out of the build's settings; `what` only names it in the error
// log. `pick` is a plain function pointer, so the lambdas passed in cannot capture anything.
void openSetting(const std::string& what, std::string (*pick)(const engine::AppSettings&)) {
    auto& app = engine::World::current().service<engine::Application>();
    if (!app.hasSettings()) {
        engine::Log::error("Main menu: the " + what + " address is not in the settings of this build");
        return;
    }
    app.openURL(pick(app.settings()));
}
}  // namespace

bool MainMenuHandler::isAdShow() {
    return engine::World::current().service<MainMenuRunState>().isAdShow;
}

void MainMenuHandler::setAdShow(bool shown) {
    engine::World::current().service<MainMenuRunState>().isAdShow = shown;
}

void MainMenuHandler::onCreate() {
    // Without a data handler the migration is skipped, and a failed one is only logged: the menu
    // comes up either way.
    if (DataHandler* holder = DataHandler::Instance()) {
        switch (ChapterMigration::run(*holder)) {
            case ChapterMigration::Outcome::Migrated:
                engine::Log::info("Main menu: the saved chapters were brought up to date");
                break;
            case ChapterMigration::Outcome::Failed:
                engine::Log::error("Main menu: the saved chapters need an update that could not be saved");
                break;
            case ChapterMigration::Outcome::Unchanged:
                break;
        }
    }
}

void MainMenuHandler::onEnable() {
    auto& prefs = world().service<engine::PreferenceStore>();
    // The flag becomes 1 when ProfileScript::SetName runs. Until then the panel is left as it is,
    // so the name entry can stay up.
    if (prefs.getInt(pref::SetName.name, pref::SetName.defaultValue) == 1) {
        if (engine::GameObject* p = ProfilePanel.get()) p->setActive(false);
    }
    AdsUtility::hideBigBanner();
    CustomAnalytics::logDesignEvent("MainMenu");

    auto& input = world().service<engine::Input>();
    input.setCursorVisible(true);
    input.setCursorLocked(false);
    // 0.02 s gives 50 fixed steps a second.
    engine::Time::setFixedDeltaTime(0.02f);

    GameManager& gm = GameManager::Instance();
    // The first showing uses the flag up and asks for no music; every later one takes the other
    // branch.
    if (gm.isFirsttime) {
        gm.isFirsttime = false;
    } else if (SoundManager* sound = SoundManager::Instance()) {
        engine::Log::info("Main menu: menu music requested");
        sound->MMBgSound();
    }

    world().service<engine::Application>().setTargetFrameRate(60);
    engine::Time::setTimeScale(1.0f);
    engine::AudioListener::setPaused(false);

    // Refreshes the record in memory, from which onUpdate takes the coins.
    reloadSaved();

    AdsUtility::showBanner();
    // The first showing in a run only sets the flag; from the second on, an interstitial follows
    // after kInterstitialDelay, 2 seconds.
    if (isAdShow()) {
        invoke(&MainMenuHandler::showInterstitial, kInterstitialDelay);
    } else {
        setAdShow(true);
    }
    AdsUtility::hideBigBanner();
}

void MainMenuHandler::onStart() {
    AdsUtility::hideBigBanner();
    // The second call takes down a big banner that turned up during the first two seconds.
    invoke(&MainMenuHandler::hideBigBannerAgain, kBannerHideDelay);
}

void MainMenuHandler::onUpdate() {
    if (engine::Text* coins = txtCoins.get()) {
        // With no record in memory the balance reads 0.
        const GameData* data = savedInMemory();
        const int balance = data != nullptr ? data->coins : 0;
        coins->text = std::to_string(balance);
    }
    // Escape on the desktop arrives as the back key, as on the phone. A screen open over the
    // menu (the settings) takes the key itself.
    // A key that closed that screen (in this frame, whichever ran first) counts only once it
    // has been let go.
    const engine::GameObject* over = SettingsPanel.get();
    const bool overOpen = over != nullptr && over->activeSelf();
    // An advert on screen takes the key as well.
    const auto* ad = world().findService<engine::AdOverlay>();
    // This is true for as long as the key is held, not just in the frame it goes down, which is
    // why the latch below is needed.
    const bool back =
        world().service<engine::Input>().backHeld() && !(ad != nullptr && ad->isFullScreenShown());
    // Example: the settings are open and back is pressed, so the latch is set. Next frame they are
    // closed but the key is still down: the latch holds and no exit dialogue opens. Letting go
    // clears it, and the next press counts. overWasOpen_ covers settings that closed earlier in
    // this same frame, when overOpen is already false.
    if ((overOpen || overWasOpen_) && back) waitForRelease_ = true;
    if (!back) waitForRelease_ = false;
    // Must come after the latch test, which needs the value of the previous frame.
    overWasOpen_ = overOpen;
    // A press that a dialogue's cancel button took (it closed the dialogue) is not one either.
    if (back && !overOpen && !waitForRelease_ && !world().service<engine::EventSystem>().backKeyTaken()) {
        // A held key gets here every frame; the activeSelf test keeps it from opening a dialogue
        // that is already up.
        if (engine::GameObject* dialog = ExitDialog.get(); dialog != nullptr && !dialog->activeSelf()) {
            OpenExitDialog();
        }
    }
}

void MainMenuHandler::showInterstitial() {
    engine::Log::info("Main menu: interstitial asked for");
    AdsUtility::showAd(false);
}

void MainMenuHandler::hideBigBannerAgain() {
    AdsUtility::hideBigBanner();
}

void MainMenuHandler::PlayBtn() {
    engine::Log::info("Main_Menu_scene_Play_Btn_Clicked");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayNextSound();
    engine::Log::info("Mode_selection_Loading");
    // Levels follow the main menu directly; ReturnToLevels makes the same switch when the player
    // comes back from the garage.
    if (AllSelectionHandler* panels = AllSelectionHandler::Instance()) {
        panels->HandelSelection(panels->mainMenu, panels->levelsSelection);
    }
}

void MainMenuHandler::Exit() {
    engine::Log::info("Main_Menu_scene_Exit_Btn_Clicked");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    // Progress held in memory gets one more try before the game goes.
    if (SaveHealth* health = SaveHealth::current(); health != nullptr && !health->retry()) {
        // A failed retry does not keep the player in the game: quit follows regardless.
        engine::Log::error("Main menu: leaving with progress that could not be saved");
    }
    world().service<engine::Application>().quit();
}

void MainMenuHandler::MoreFunBtn() {
    engine::Log::info("Main_Menu_scene_MoreFun_Btn_Clicked");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    openSetting("developer page", [](const engine::AppSettings& s) { return s.links.developerPage; });
}

// Opens the privacy policy, and unlike the other link buttons plays no click sound.
void MainMenuHandler::OnShowLeaderBoard() {
    engine::Log::info("Main_Menu_scene_Privacy_Btn_Clicked");
    openSetting("privacy policy", [](const engine::AppSettings& s) { return s.links.privacyPolicy; });
}

void MainMenuHandler::StoreBtn() {
    engine::Log::info("Main_Menu_scene_Rate_Btn_Clicked");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    openSetting("store page", [](const engine::AppSettings& s) { return s.links.storePage; });
}

void MainMenuHandler::FeedbackBtn() {
    engine::Log::info("Main_Menu_scene_Feedback_Btn_Clicked");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    FeedbackMail::send();
}

void MainMenuHandler::SettingsBtn() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    if (engine::GameObject* s = SettingsPanel.get()) s->setActive(true);
}

// Shared by the back key and the scene's buttons. Among 4 siblings the dialogue moves to index 3,
// the last. A dialogue without a parent keeps its place and is still shown.
void MainMenuHandler::OpenExitDialog() {
    engine::GameObject* dialog = ExitDialog.get();
    if (dialog == nullptr) return;
    // Drawn and hit last among the menu's panels, so no panel opened before it covers it.
    if (const engine::Transform* parent = dialog->transform().parent())
        dialog->transform().setSiblingIndex(parent->childCount() - 1);
    // Shown only after the move, so it appears on top at once.
    dialog->setActive(true);
}

void MainMenuHandler::CloseExitDialog() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    if (engine::GameObject* dialog = ExitDialog.get()) dialog->setActive(false);
}

}  // namespace patrol
