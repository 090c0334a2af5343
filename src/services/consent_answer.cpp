/*
 * Holds the steps both consent screens run, while the screens pass in what differs as callbacks.
 * At start a screen calls dialogOf() and then resume(); if that leaves the question open, a button
 * press later reaches answer(). Both paths hand the choice to initialise, which is where a screen
 * starts its SDKs and, given consent, calls startAnalytics().
 */
#include "services/consent_answer.hpp"

#include <string>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "services/custom_analytics.hpp"

namespace patrol::consent {

const engine::AppSettings* appSettings() {
    engine::World* world = engine::World::currentOrNull();
    const engine::Application* app = world ? world->findService<engine::Application>() : nullptr;
    return app != nullptr && app->hasSettings() ? &app->settings() : nullptr;
}

engine::Ref<engine::GameObject> dialogOf(const engine::Transform& screen) {
    const auto& children = screen.children();
    if (children.empty()) return {};
    return engine::Ref<engine::GameObject>(&children.front()->gameObject());
}

bool resume(const engine::Ref<engine::GameObject>& dialog, bool accepted,
            const std::function<void(bool consent)>& initialise) {
    if (accepted) {
        engine::setActive(dialog, false);
        initialise(true);
        return true;
    }
    engine::setActive(dialog, true);
    return false;
}

void answer(bool yes, const engine::Ref<engine::GameObject>& dialog, const std::function<void()>& keepYes,
            const std::function<void(bool consent)>& initialise) {
    engine::Log::info(yes ? "Consent: accepted" : "Consent: refused");
    // A refusal does not touch keepYes, so callers may pass an empty function with it; calling an
    // empty std::function would throw.
    if (yes) keepYes();
    // Runs after keepYes, so the yes has been handed over for keeping before the SDKs start.
    initialise(yes);
    engine::setActive(dialog, false);
}

void startAnalytics(engine::World& world) {
    world.service<engine::AnalyticsClient>().checkAndFixDependenciesAsync([](const std::string& status) {
        // With a different status the ready flag is not set here, and CustomAnalytics goes on
        // dropping events.
        if (status == engine::AnalyticsClient::kAvailable) {
            CustomAnalytics::setReady();
            engine::Log::info("Analytics: ready");
        } else {
            engine::Log::error("Could not resolve all analytics dependencies: " + status);
        }
    });
}

}  // namespace patrol::consent
