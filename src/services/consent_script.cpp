/*
 * Runs the consent question against the preference store and spreads the answer to the ad
 * networks. A yes lives in two places: the stored preference, read in onStart, and a per-world
 * ConsentValue that consentValue() reports without going back to the store. InitilizedSDKs
 * receives the choice from a resumed yes or from a button, and the second SDK's interstitial is
 * requested later, from its initialised callback.
 */
#include "services/consent_script.hpp"

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/packages/ads/third_ad_network.hpp"
#include "platform/storage/preference_store.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/consent_answer.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

namespace {
struct ConsentValue {
    bool value = false;
};
}  // namespace

// False until a yes is read or given, and also when no world is running.
bool ConsentScript::consentValue() {
    engine::World* world = engine::World::currentOrNull();
    return world != nullptr && world->service<ConsentValue>().value;
}

void ConsentScript::onStart() {
    consentDailouge = consent::dialogOf(transform());
    auto& prefs = world().service<engine::PreferenceStore>();
    // Only the exact value 1, which Yes() writes, counts as accepted.
    const bool accepted = prefs.getInt(pref::ConsentAccepted.name, pref::ConsentAccepted.defaultValue) == 1;
    // Set before resume(), which starts the SDKs at once, so consentValue() already agrees with
    // the choice they are given.
    if (accepted) world().service<ConsentValue>().value = true;
    if (consent::resume(consentDailouge, accepted, initialiser())) return;
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
}

std::function<void(bool)> ConsentScript::initialiser() {
    engine::Ref<ConsentScript> self(this);
    return [self](bool consent) {
        if (ConsentScript* c = self.get()) c->InitilizedSDKs(consent);
    };
}

void ConsentScript::Yes() {
    engine::World* w = &world();
    consent::answer(
        true, consentDailouge,
        [w] {
            w->service<engine::PreferenceStore>().setInt(pref::ConsentAccepted.name, 1);
            w->service<ConsentValue>().value = true;
        },
        initialiser());
}

void ConsentScript::No() {
    consent::answer(false, consentDailouge, {}, initialiser());
}

void ConsentScript::openPrivacyPolicy() {
    std::string link = PrivacyPolicyLink;
    // With neither link set, the build's own privacy page rather than an empty address.
    if (link.empty()) {
        if (const engine::AppSettings* s = consent::appSettings()) link = s->links.privacyPolicy;
    }
    world().service<engine::Application>().openURL(link);
}

void ConsentScript::InitilizedSDKs(bool consent) {
    // Without an ad manager this step is skipped quietly, and the other networks are still given
    // the choice.
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->InitilaizeAds(consent);
    world().service<engine::ThirdAdNetwork>().setConsent(consent);
    const engine::AppSettings* s = consent::appSettings();
    const std::string placement = s != nullptr ? s->secondAdSdk.selectionPlacement : std::string();
    auto& second = world().service<engine::SecondAdSdk>();
    engine::World* w = &world();
    // The listener goes in before init() so that the result of initialising has somewhere to
    // arrive. Its callback captures the world and a copy of the placement rather than this, so it
    // does not depend on the screen still existing.
    second.setListener({.initialized =
                            [w, placement](bool ok, const std::string& error) {
                                if (!ok) {
                                    engine::Log::error("The second ad SDK did not initialise: " + error);
                                    return;
                                }
                                // findService can give null, in which case no interstitial is
                                // requested.
                                if (auto* sdk = w->findService<engine::SecondAdSdk>())
                                    sdk->loadInterstitial(placement);
                            },
                        .interstitialReady = {},
                        .interstitialLoadFailed = {},
                        .interstitialOpened = {},
                        .interstitialClosed = {}});
    second.init(s != nullptr ? s->secondAdSdk.appKey : std::string(), consent);
    if (consent) consent::startAnalytics(world());
}

}  // namespace patrol
