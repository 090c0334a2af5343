/*
 * Passes named events to the analytics client behind a ready flag kept per world. setReady() must
 * have run in the current world before logDesignEvent() sends anything, and a standard exception
 * from the client ends in the log rather than at the caller.
 */
#include "services/custom_analytics.hpp"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/analytics/analytics_client.hpp"

namespace patrol {

namespace {
// The analytics-ready flag of one world; set once, never cleared.
struct AnalyticsReadyFlag {
    std::atomic<bool> ready{false};
};
}  // namespace

void CustomAnalytics::setReady() {
    if (engine::World* world = engine::World::currentOrNull()) {
        world->service<AnalyticsReadyFlag>().ready.store(true);
    }
}

bool CustomAnalytics::isReady() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return false;
    // Looks the flag up without creating it; no flag yet means setReady() has not run in this
    // world.
    const auto* flag = world->findService<AnalyticsReadyFlag>();
    return flag != nullptr && flag->ready.load();
}

void CustomAnalytics::logDesignEvent(std::string eventName) {
    if (!isReady()) {
        engine::Log::error("Analytics: not ready, event dropped: " + eventName);
        return;
    }
    // For example, "level 3 won" is sent as "level_3_won".
    std::replace(eventName.begin(), eventName.end(), ' ', '_');
    try {
        engine::World::current().service<engine::AnalyticsClient>().logEvent(eventName);
        engine::Log::info("Analytics: " + eventName);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Analytics: Error in Analytics: ") + e.what());
    }
}

}  // namespace patrol
