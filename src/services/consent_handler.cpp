#include "services/consent_handler.hpp"

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/custom_analytics.hpp"
#include "session/save_health.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
const engine::AppSettings* settings() {
    engine::World* world = engine::World::currentOrNull();
    const engine::Application* app = world ? world->findService<engine::Application>() : nullptr;
    return app != nullptr && app->hasSettings() ? &app->settings() : nullptr;
}

// The record holder's record, reloaded from the file (null when there is no holder).
GameData* reloadRecord() {
    return SaveHealth::reloadHolder();
}
}  // namespace

void ConsentHandler::onCreate() {
    if (const engine::AppSettings* s = settings()) TempPrivacyPolicyLink = s->links.privacyPolicy;
}

void ConsentHandler::onStart() {
    // The dialog is the first child; looked up here, once the scene has built it.
    const auto& children = transform().children();
    if (!children.empty()) dilog = engine::Ref<engine::GameObject>(&children.front()->gameObject());
    const GameData* data = reloadRecord();
    if (data != nullptr && data->isConsentAccept) {
        if (engine::GameObject* d = dilog.get()) d->setActive(false);
        InitilizedSDKs(true);
        return;
    }
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
    if (engine::GameObject* d = dilog.get()) d->setActive(true);
}

void ConsentHandler::Yes() {
    engine::Log::info("Consent: accepted");
    if (GameData* data = reloadRecord()) {
        data->isConsentAccept = true;
        SaveLoadManager::SaveDate(*data);
    } else {
        engine::Log::error("Consent: there is no saved record to keep the answer in");
    }
    InitilizedSDKs(true);
    if (engine::GameObject* d = dilog.get()) d->setActive(false);
}

void ConsentHandler::No() {
    engine::Log::info("Consent: refused");
    InitilizedSDKs(false);
    if (engine::GameObject* d = dilog.get()) d->setActive(false);
}

void ConsentHandler::openPrivacyPolicy() {
    world().service<engine::Application>().openURL(PrivacyPolicyLink.empty() ? TempPrivacyPolicyLink
                                                                             : PrivacyPolicyLink);
}

void ConsentHandler::openTermPolicy() {
    std::string link = TermConditionsLink;
    if (link.empty()) {
        if (const engine::AppSettings* s = settings()) link = s->links.terms;
    }
    world().service<engine::Application>().openURL(link);
}

void ConsentHandler::InitilizedSDKs(bool consent) {
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) {
        ads->InitilaizeAds(consent);
    } else {
        engine::Log::error("Consent: there is no ad manager to initialise");
    }
    const engine::AppSettings* s = settings();
    world().service<engine::SecondAdSdk>().init(s != nullptr ? s->secondAdSdk.appKey : std::string(),
                                                consent);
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
