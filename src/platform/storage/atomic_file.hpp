#pragma once
// Every file the game writes is replaced atomically: the bytes go to a temporary file in the same
// directory, every write is checked, the file is flushed to disk, renamed over the old one and
// the directory is flushed. A crash at any moment leaves the old file or the new one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Outcome of a file operation: ok, or what went wrong and where.
struct FileResult {
    bool ok = true;
    std::string error;
    static FileResult success() { return {}; }
    static FileResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

class AtomicFile {
public:
    /// The points of a write at which a test may make it fail, as a crash or full disk would.
    enum class Stage { Open, Write, Flush, Rename, DirectoryFlush };
    using FaultHook = std::function<bool(Stage)>;  // true = fail at this stage

    /// Replaces `path` with `bytes`. On failure the old file (if any) is untouched.
    static FileResult write(const std::string& path, std::string_view bytes);
    /// Like write, but first keeps the current file as `backupPath` (a hard copy, replaced
    /// atomically too), so the previous good version survives.
    static FileResult writeWithBackup(const std::string& path, std::string_view bytes,
                                      const std::string& backupPath);
    /// The whole file, or nullopt with the reason in `error` (a FIFO, a device or a folder in
    /// its place is refused at once, never waited on).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr,
                                           std::uint64_t maxBytes = 64ull << 20);
    static bool exists(const std::string& path);
    /// Removes the temporary files that writes of `path` left behind when they were killed
    /// before their rename; call it before the first write. Returns how many went.
    static int removeStaleTemporaries(const std::string& path);
    /// Creates the directory and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path, std::string* error = nullptr);
    /// Renames a file aside (never deletes it); returns the new name, or empty on failure.
    static std::string moveAside(const std::string& path, std::string_view suffix);

    /// Test hook: fail writes at chosen stages. Pass an empty hook to clear it.
    static void setFaultHook(FaultHook hook);
};

}  // namespace engine
