#include "services/consent_script.hpp"

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/packages/ads/third_ad_network.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/storage/preference_store.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/custom_analytics.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

namespace {
struct ConsentValue {
    bool value = false;
};
const engine::AppSettings* settings() {
    engine::World* world = engine::World::currentOrNull();
    const engine::Application* app = world ? world->findService<engine::Application>() : nullptr;
    return app != nullptr && app->hasSettings() ? &app->settings() : nullptr;
}
}  // namespace

bool ConsentScript::consentValue() {
    engine::World* world = engine::World::currentOrNull();
    return world != nullptr && world->service<ConsentValue>().value;
}

void ConsentScript::onStart() {
    const auto& children = transform().children();
    if (!children.empty()) consentDailouge = engine::Ref<engine::GameObject>(&children.front()->gameObject());
    auto& prefs = world().service<engine::PreferenceStore>();
    if (prefs.getInt(pref::ConsentAccepted.name, pref::ConsentAccepted.defaultValue) == 1) {
        world().service<ConsentValue>().value = true;
        if (engine::GameObject* d = consentDailouge.get()) d->setActive(false);
        InitilizedSDKs(true);
        return;
    }
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
    if (engine::GameObject* d = consentDailouge.get()) d->setActive(true);
}

void ConsentScript::Yes() {
    engine::Log::info("Consent: accepted");
    world().service<engine::PreferenceStore>().setInt(pref::ConsentAccepted.name, 1);
    world().service<ConsentValue>().value = true;
    InitilizedSDKs(true);
    if (engine::GameObject* d = consentDailouge.get()) d->setActive(false);
}

void ConsentScript::No() {
    engine::Log::info("Consent: refused");
    InitilizedSDKs(false);
    if (engine::GameObject* d = consentDailouge.get()) d->setActive(false);
}

void ConsentScript::openPrivacyPolicy() {
    std::string link = PrivacyPolicyLink;
    // With neither link set, the build's own privacy page rather than an empty address.
    if (link.empty()) {
        if (const engine::AppSettings* s = settings()) link = s->links.privacyPolicy;
    }
    world().service<engine::Application>().openURL(link);
}

void ConsentScript::InitilizedSDKs(bool consent) {
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->InitilaizeAds(consent);
    world().service<engine::ThirdAdNetwork>().setConsent(consent);
    const engine::AppSettings* s = settings();
    const std::string placement = s != nullptr ? s->secondAdSdk.selectionPlacement : std::string();
    auto& second = world().service<engine::SecondAdSdk>();
    engine::World* w = &world();
    second.setListener({.initialized =
                            [w, placement](bool ok, const std::string& error) {
                                if (!ok) {
                                    engine::Log::error("The second ad SDK did not initialise: " + error);
                                    return;
                                }
                                if (auto* sdk = w->findService<engine::SecondAdSdk>())
                                    sdk->loadInterstitial(placement);
                            },
                        .interstitialReady = {},
                        .interstitialLoadFailed = {},
                        .interstitialOpened = {},
                        .interstitialClosed = {}});
    second.init(s != nullptr ? s->secondAdSdk.appKey : std::string(), consent);
    if (!consent) return;
    world().service<engine::AnalyticsClient>().checkAndFixDependenciesAsync([](const std::string& status) {
        if (status == engine::AnalyticsClient::kAvailable) {
            CustomAnalytics::setReady();
            engine::Log::info("Analytics: ready");
        } else {
            engine::Log::error("Could not resolve all analytics dependencies: " + status);
        }
    });
}

}  // namespace patrol
