#pragma once
// The main-menu panel. Created once per load of the menu scene: it brings an older save file up
// to the current chapter list. Each time the panel is shown it hides the profile panel once a
// name exists, puts the pointer back, resets time and audio, reloads the saved record and asks
// for the top banner; the menu music and an interstitial are asked for only when the player
// comes back to the menu, never at its first showing in a run (the music is already playing
// then, and an advert before the first play would greet the player with an advert).
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class MainMenuHandler final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ExitDialog;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::GameObject> ProfilePanel;
    /// Where the settings button leads (the settings screen of the menu scene).
    engine::Ref<engine::GameObject> SettingsPanel;

    /// Whether the main menu has been shown once in this run.
    static bool isAdShow();
    static void setAdShow(bool shown);

    // Buttons.
    void PlayBtn();
    void Exit();
    void MoreFunBtn();
    void OnShowLeaderBoard();
    /// The game's page in the application store.
    void StoreBtn();
    /// The pre-filled feedback e-mail.
    void FeedbackBtn();
    void SettingsBtn();
    /// The exit dialogue's "No".
    /// Asks whether to leave, over whatever the menu shows (the first start's name entry too).
    void OpenExitDialog();
    void CloseExitDialog();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    static constexpr float kInterstitialDelay = 2.0f;
    static constexpr float kBannerHideDelay = 2.0f;

private:
    void showInterstitial();
    void hideBigBannerAgain();
    bool overWasOpen_ = false;
    bool waitForRelease_ = false;
};

}  // namespace patrol
