/*
 * Holds back event logging until a delayed readiness check succeeds, then appends each event to a
 * file as a line of JSON. Checks queue up with a due time and are answered in the per-frame step,
 * which opens the gate. The file descriptor stays open between events and is replaced when the
 * path changes or a write fails.
 */
#include "platform/packages/analytics/analytics_client.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"

namespace engine {

AnalyticsClient::AnalyticsClient(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Callbacks);
}

AnalyticsClient::~AnalyticsClient() {
    world_.removeFrameSystem(*this);
    closeFile();
}

std::string AnalyticsClient::path() const {
    const DataDirectory* dir = world_.findService<DataDirectory>();
    return dir != nullptr ? dir->file(kFileName) : DataDirectory().file(kFileName);
}

void AnalyticsClient::checkAndFixDependenciesAsync(CheckCallback done) {
    // The status and delay are captured here, so changing them later does not affect a check
    // already queued.
    checks_.push_back({std::move(done), world_.clock().unscaledTime + checkDelay_, checkStatus_});
}

void AnalyticsClient::beginFrame() {
    if (checks_.empty()) return;
    const double now = world_.clock().unscaledTime;
    std::vector<PendingCheck> due;
    // Due checks leave the queue before any callback runs, so a callback can safely queue another
    // check.
    std::erase_if(checks_, [&](PendingCheck& c) {
        if (now < c.due) return false;
        due.push_back(std::move(c));
        return true;
    });
    for (auto& c : due) {
        // Set before the callback, which can therefore log at once. A later check with another
        // status does not reset it.
        if (c.status == kAvailable) available_ = true;
        if (c.done) c.done(c.status);
    }
}

void AnalyticsClient::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    openPath_.clear();
}

void AnalyticsClient::logEvent(std::string_view name) {
    if (!available_) throw AnalyticsError("the analytics client is not available");
    std::string line;
    try {
        const nlohmann::json event = {{"event", std::string(name)}, {"time", world_.clock().unscaledTime}};
        line = event.dump() + "\n";
    } catch (const nlohmann::json::exception& e) {
        // dump() throws on a name that is not valid UTF-8; this turns it into the caller's one
        // error type before the file is touched.
        throw AnalyticsError(std::string("event name cannot be written: ") + e.what());
    }
    const std::string file = path();
    if (fd_ < 0 || openPath_ != file) {
        closeFile();
        std::string why;
        const auto slash = file.find_last_of('/');
        if (slash != std::string::npos && !AtomicFile::createDirectories(file.substr(0, slash), &why)) {
            throw AnalyticsError(why);
        }
        fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw AnalyticsError("cannot open " + file + ": " + std::strerror(errno));
        openPath_ = file;
    }
    // One write per line, so lines from one run never interleave half-way.
    ssize_t n = 0;
    do {
        n = ::write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    // A short write counts as failure too; closing makes the next event reopen the file.
    if (n != static_cast<ssize_t>(line.size())) {
        // The errno text is read before closeFile, since close() may overwrite errno.
        const std::string why = n < 0 ? std::strerror(errno) : "only " + std::to_string(n) + " bytes written";
        closeFile();
        throw AnalyticsError("cannot append to " + file + ": " + why);
    }
    sent_.emplace_back(name);
}

}  // namespace engine
