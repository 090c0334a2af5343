#pragma once
// The preference store: small independent values (last selections, clocks, counters, the
// player's name) kept apart from the save file. Keys are arbitrary strings mapping to a 32-bit
// integer or a string; a key holds one value, so setting a string replaces an integer of the
// same name.
//
// Persistence: one JSON file in the data directory, replaced atomically. The game never asks
// for a flush, so changed values are written at the end of the frame in which they changed (and
// when the store is destroyed). A write that fails leaves the old file in place and keeps the
// values pending; the store retries on later frames, backing off while the failure lasts so a
// full disk is not hammered every frame. A file that cannot be read or parsed is moved aside
// (never deleted) and the store starts empty, with an error naming the file and the problem.
//
// Strings that are not valid UTF-8 (JSON cannot hold them) are written as hex so every key and
// value comes back byte for byte.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/services.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/preference_file.hpp"

namespace engine {

class World;

class PreferenceStore final : public FrameSystem {
public:
    /// The file name inside the data directory.
    static constexpr const char* kFileName = "prefs.json";

    /// Opens the store of the world's data directory and loads its file.
    explicit PreferenceStore(World& world);
    /// Opens the store kept in `path` (tools and tests).
    PreferenceStore(World& world, std::string path);
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value of `key`, or `defaultValue` when the key is absent or holds a string.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    /// The value of `key`, or `defaultValue` when the key is absent or holds an integer.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    std::size_t size() const { return values_.size(); }

    /// Writes pending changes now. Success when nothing was pending.
    FileResult save();
    /// True while changes wait to be written.
    bool isDirty() const { return dirty_; }
    /// True from a failed write until a write succeeds; why the last one failed.
    bool isWriteFailing() const { return failedAttempts_ > 0; }
    const std::string& lastWriteError() const { return lastWriteError_; }
    const std::string& path() const { return path_; }

    void endFrame() override;

private:
    using Value = PreferenceValue;

    void load();
    void markDirty();
    std::string serialise() const;

    World& world_;
    std::string path_;
    PreferenceValues values_;
    bool dirty_ = false;
    int framesUntilRetry_ = 0;
    int retryGap_ = 0;
    int failedAttempts_ = 0;
    std::string lastWriteError_;
};

}  // namespace engine
