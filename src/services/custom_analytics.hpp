#pragma once
// The event logger. Events are sent only once analytics is ready (consent given and the
// analytics client's readiness check answered "available"); anything logged before is dropped
// for good, never queued. The ready flag belongs to the running world, so each test world
// starts with analytics off.
#include <string>

namespace patrol {

class CustomAnalytics {
public:
    /// Sends one named event (spaces become "_"); fire-and-forget, never fails to the caller.
    static void logDesignEvent(std::string eventName);
    /// Turns analytics on for the rest of the run. Call on the main thread (the analytics
    /// client delivers its answer there).
    static void setReady();
    static bool isReady();
};

}  // namespace patrol
