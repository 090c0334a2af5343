/*
 * Runs the consent question against the saved game record. onCreate picks up the default privacy
 * link, onStart either resumes from a stored yes or leaves the dialog open, and Yes or No then
 * settles it. Whichever way the choice is made, it reaches InitilizedSDKs through the function
 * from initialiser().
 */
#include "services/consent_handler.hpp"

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/consent_answer.hpp"
#include "session/saved_record.hpp"

namespace patrol {

void ConsentHandler::onCreate() {
    if (const engine::AppSettings* s = consent::appSettings()) TempPrivacyPolicyLink = s->links.privacyPolicy;
}

void ConsentHandler::onStart() {
    // The dialog is looked up here, once the scene has built it.
    dilog = consent::dialogOf(transform());
    const GameData* data = reloadSavedOrStartNew();
    // Having no saved record counts as not yet accepted, so the dialog opens.
    if (consent::resume(dilog, data != nullptr && data->isConsentAccept, initialiser())) return;
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
}

std::function<void(bool)> ConsentHandler::initialiser() {
    engine::Ref<ConsentHandler> self(this);
    return [self](bool consent) {
        if (ConsentHandler* h = self.get()) h->InitilizedSDKs(consent);
    };
}

void ConsentHandler::Yes() {
    consent::answer(
        true, dilog,
        [] {
            const SavedChange change = modifySaved([](GameData& d) {
                d.isConsentAccept = true;
                return true;
            });
            // A failed store is only logged: answer() still initialises with consent for this run,
            // but the yes will not be found at the next launch.
            if (!changeMade(change))
                engine::Log::error("Consent: there is no saved record to keep the answer in");
        },
        initialiser());
}

void ConsentHandler::No() {
    consent::answer(false, dilog, {}, initialiser());
}

void ConsentHandler::openPrivacyPolicy() {
    // The fallback is needed here too, since onStart returns before filling PrivacyPolicyLink when
    // a stored yes is resumed.
    world().service<engine::Application>().openURL(PrivacyPolicyLink.empty() ? TempPrivacyPolicyLink
                                                                             : PrivacyPolicyLink);
}

void ConsentHandler::openTermPolicy() {
    std::string link = TermConditionsLink;
    if (link.empty()) {
        if (const engine::AppSettings* s = consent::appSettings()) link = s->links.terms;
    }
    world().service<engine::Application>().openURL(link);
}

void ConsentHandler::InitilizedSDKs(bool consent) {
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) {
        ads->InitilaizeAds(consent);
    } else {
        // A missing ad manager does not stop the rest: the second SDK and, with consent, analytics
        // are still started below.
        engine::Log::error("Consent: there is no ad manager to initialise");
    }
    const engine::AppSettings* s = consent::appSettings();
    world().service<engine::SecondAdSdk>().init(s != nullptr ? s->secondAdSdk.appKey : std::string(),
                                                consent);
    if (consent) consent::startAnalytics(world());
}

}  // namespace patrol
