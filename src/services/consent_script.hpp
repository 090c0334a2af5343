#pragma once
// The second consent screen of the same shape as ConsentHandler, for builds whose first scene
// carries it: the answer "yes" is remembered in the preference store ("ConsentAccepted" = 1)
// instead of the saved record; a refusal is not stored either. It also passes the choice to the
// third ad network, and once the second ad SDK has initialised it asks it for the selection
// scene's interstitial.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class ConsentScript final : public engine::Behaviour {
public:
    std::string PrivacyPolicyLink;
    /// Used when PrivacyPolicyLink is empty (empty by default: then the build's privacy page).
    std::string TempPrivacyPolicyLink;

    /// The stored answer was yes (set when the screen reads it, or on Yes).
    static bool consentValue();

    void Yes();
    void No();
    void openPrivacyPolicy();
    void InitilizedSDKs(bool consent);

    void onStart() override;

private:
    // InitilizedSDKs for the shared answer handling, safe if the screen is gone.
    std::function<void(bool)> initialiser();
    engine::Ref<engine::GameObject> consentDailouge;
};

}  // namespace patrol
