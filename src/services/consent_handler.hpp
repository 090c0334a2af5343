#pragma once
// The consent screen of the first scene. The player's answer decides how the ad SDKs are
// initialised (personalised or not) and whether analytics runs at all. Agreeing is stored in the
// saved record (`isConsentAccept`), so later launches skip the dialog; refusing is not stored,
// so the dialog comes back at the next launch. Without consent no analytics event is sent in
// that process.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace patrol {

class ConsentHandler final : public engine::Behaviour {
public:
    /// Editor-set; empty means the build's default privacy-policy page.
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;

    /// The dialog's buttons.
    void Yes();
    void No();
    /// The link buttons.
    void openPrivacyPolicy();
    void openTermPolicy();
    /// Initialises both ad SDKs with the choice and, with consent only, analytics.
    void InitilizedSDKs(bool consent);

    void onCreate() override;
    void onStart() override;

    /// The dialog (the first child), shown while the question is open.
    engine::GameObject* dialog() const { return dilog.get(); }

private:
    // InitilizedSDKs for the shared answer handling, safe if the screen is gone.
    std::function<void(bool)> initialiser();
    std::string TempPrivacyPolicyLink;
    engine::Ref<engine::GameObject> dilog;
};

}  // namespace patrol
