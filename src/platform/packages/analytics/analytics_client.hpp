#pragma once
// A local stand-in for the analytics service client. Its readiness check answers on a later
// frame (after `checkDelay` of real time) with "available" or the status a test set; the
// answer is delivered on the main thread, so whoever receives it may touch the world freely.
// Events are appended to analytics.jsonl in the data directory, one JSON object a line:
//   {"event":"Mode_1_Level_Started_1","time":12.5}
// where time is real seconds since the world started. Each line goes to the file with one
// write as it is sent; a write that fails throws AnalyticsError and nothing is kept back.
//
// The file is an append-only log, the one file the game does not replace atomically: a crash
// can at worst leave its last line torn, which readers skip.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/services.hpp"

namespace engine {

class World;

/// Raised by AnalyticsClient::logEvent when an event cannot be sent.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnalyticsClient final : public FrameSystem {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kAvailable = "available";
    using CheckCallback = std::function<void(const std::string& status)>;

    explicit AnalyticsClient(World& world);
    ~AnalyticsClient() override;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    /// Checks that the client can run; `done` receives "available" or an error status on a
    /// later frame, on the main thread.
    void checkAndFixDependenciesAsync(CheckCallback done);
    /// True once a check has answered "available".
    bool isAvailable() const { return available_; }
    /// Appends one event. Throws AnalyticsError when the client is not available or the
    /// line cannot be written.
    void logEvent(std::string_view name);
    /// Names sent by this client, oldest first.
    const std::vector<std::string>& sentEvents() const { return sent_; }
    /// The event file.
    std::string path() const;

    // --- Simulation controls (tests) -------------------------------------------------------
    /// The status the next checks answer with ("available" unless set).
    void setCheckStatus(std::string status) { checkStatus_ = std::move(status); }
    void setCheckDelay(float seconds) { checkDelay_ = seconds; }

    void beginFrame() override;

private:
    struct PendingCheck {
        CheckCallback done;
        double due;
        std::string status;
    };
    void closeFile();

    World& world_;
    std::string checkStatus_ = kAvailable;
    float checkDelay_ = 0.1f;
    std::vector<PendingCheck> checks_;
    bool available_ = false;
    int fd_ = -1;
    std::string openPath_;
    std::vector<std::string> sent_;
};

}  // namespace engine
