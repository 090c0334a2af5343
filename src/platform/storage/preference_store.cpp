/*
 * Keeps preferences in memory and writes them to one file when they change. Setters alter the map
 * and raise dirty_; endFrame, called by the world, sees the flag and calls save, which lowers it
 * only once the write succeeds. After a failure the flag stays up and a growing frame count delays
 * the next automatic attempt. Loading happens once, in the constructor.
 */
#include "platform/storage/preference_store.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"

namespace engine {

namespace {
constexpr int kMaxRetryGapFrames = 64;

// A bare file name has an empty parent path; "." stands for the current directory, so
// createDirectories gets a usable path.
std::string parentOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}
}  // namespace

PreferenceStore::PreferenceStore(World& world)
    : PreferenceStore(world, world.service<DataDirectory>().file(kFileName)) {}

// Loads before registering, so the first endFrame already finds the file's values in place.
PreferenceStore::PreferenceStore(World& world, std::string path) : world_(world), path_(std::move(path)) {
    load();
    world_.addFrameSystem(*this, FrameSlot::Preferences);
}

// Leaves the frame loop first, then makes a last attempt at once, whatever remains of the retry
// wait, since no later frame will come.
PreferenceStore::~PreferenceStore() {
    world_.removeFrameSystem(*this);
    if (dirty_) {
        if (FileResult r = save(); !r) {
            Log::error("PreferenceStore: changed preferences were not saved to " + path_ + ": " + r.error);
        }
    }
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

// An equal value returns before markDirty, so setting the same number every frame causes no
// writes. A string under the same key is not equal and is replaced.
void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::int32_t>(&it->second); v != nullptr && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty();
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second); v != nullptr && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty();
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Deleting an absent key changes nothing and so does not cause a write.
void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty();
}

void PreferenceStore::markDirty() {
    dirty_ = true;
}

std::string PreferenceStore::serialise() const {
    return writePreferences(values_);
}

// Ignores framesUntilRetry_: a direct call tries immediately, and its outcome resets or lengthens
// the wait that endFrame follows.
FileResult PreferenceStore::save() {
    if (!dirty_) return FileResult::success();
    std::string why;
    FileResult result = AtomicFile::createDirectories(parentOf(path_), &why)
                            ? AtomicFile::write(path_, serialise())
                            : FileResult::failure(why);
    if (result) {
        if (failedAttempts_ > 0) {
            Log::info("PreferenceStore: saved " + path_ + " after " + std::to_string(failedAttempts_) +
                      " failed attempts");
        }
        dirty_ = false;
        failedAttempts_ = 0;
        lastWriteError_.clear();
        retryGap_ = 0;
        framesUntilRetry_ = 0;
        return result;
    }
    ++failedAttempts_;
    lastWriteError_ = result.error;
    // Log the first failure and then ever more rarely (2nd, 4th, 8th ...) while it lasts.
    if ((failedAttempts_ & (failedAttempts_ - 1)) == 0) {
        Log::error("PreferenceStore: cannot save " + path_ + " (attempt " + std::to_string(failedAttempts_) +
                   "): " + result.error + "; the old file is kept and the save will be retried");
    }
    // Doubles the gap per failure up to the cap: 1, 2, 4, 8, 16, 32, 64, 64 frames. Success sets
    // it back to 0, so the next trouble starts again at 1.
    retryGap_ = std::min(retryGap_ == 0 ? 1 : retryGap_ * 2, kMaxRetryGapFrames);
    framesUntilRetry_ = retryGap_;
    return result;
}

// A gap of n means the attempt falls on the nth endFrame after the failure. With 2, the next call
// counts down to 1 and returns, and the one after saves. Changes made meanwhile do not shorten the
// wait.
void PreferenceStore::endFrame() {
    if (!dirty_) return;
    if (framesUntilRetry_ > 1) {
        --framesUntilRetry_;
        return;
    }
    framesUntilRetry_ = 0;
    (void)save();
}

// Leaves dirty_ untouched, so even a store that starts empty after a bad file writes nothing until
// a value changes.
void PreferenceStore::load() {
    values_.clear();
    if (const int stale = AtomicFile::removeStaleTemporaries(path_); stale > 0)
        Log::info("Removed " + std::to_string(stale) + " unfinished write(s) of " + path_);
    std::error_code ec;
    // A missing file is a normal first start. When the existence check itself fails, ec is set and
    // the read below goes ahead, so that the trouble is reported.
    if (!std::filesystem::exists(path_, ec) && !ec) return;
    std::string problem;
    PreferenceValues loaded;
    // After a successful read, the parser's answer replaces `problem`, and empty then means the
    // values are good.
    if (auto text = AtomicFile::read(path_, &problem)) problem = readPreferences(*text, loaded);
    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    const std::string aside = AtomicFile::moveAside(path_, ".bad");
    Log::error("PreferenceStore: cannot read " + path_ + ": " + problem + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved it to " + aside) +
               " and starting with no preferences");
}

}  // namespace engine
