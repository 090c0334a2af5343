#pragma once
// What the player must be told about their saved progress, kept for the running world:
//  - a save file that could not be read: where the damaged file was kept, and whether the
//    progress came back from the backup or a new record was started;
//  - progress that could not be written (a read-only data folder, a full disk): the newest
//    record is kept here in memory, every later load reads it instead of the older file, and
//    saving is tried again (by the next save, and by retry() every few seconds) until it works.
// The screens read the reports they have not shown yet and mark them seen; nothing here draws.
#include <optional>
#include <string>
#include <vector>

#include "session/game_data.hpp"

namespace patrol {

class SaveHealth {
public:
    /// One thing the player should hear about.
    struct Report {
        enum class Kind { Unreadable, Missing, CannotWrite, WrittenAgain };
        Kind kind = Kind::Unreadable;
        /// The file concerned.
        std::string path;
        /// Unreadable: where the damaged file was kept ("" when it could not be moved).
        std::string keptAs;
        /// Unreadable: the backup the progress was restored from ("" when there was none).
        std::string restoredFrom;
        /// Why reading or writing failed.
        std::string reason;
    };

    /// The running world's record, or null with no world (the tools).
    static SaveHealth* current();

    // --- Reported by the save code ---------------------------------------------------------
    void reportUnreadable(const std::string& path, const std::string& keptAs, const std::string& restoredFrom,
                          const std::string& reason);
    /// The save file was gone and its backup took its place.
    void reportMissing(const std::string& path, const std::string& restoredFrom);
    /// A save failed: `record` becomes the progress held in memory.
    void reportWriteFailed(const std::string& path, const GameData& record, const std::string& reason);
    /// A save worked: nothing is held any more.
    void reportWritten(const std::string& path);

    // --- Read by the game ------------------------------------------------------------------
    /// The newest progress that is not on disk yet, if any.
    const std::optional<GameData>& unsaved() const { return unsaved_; }
    bool hasUnsavedProgress() const { return unsaved_.has_value(); }
    /// Why the last save failed ("" when none is failing).
    const std::string& writeError() const { return writeError_; }
    /// Tries to write the held progress again; true when nothing is held any more.
    bool retry();
    /// Reports not yet shown to the player, oldest first.
    std::vector<Report> unseen() const;
    void markSeen() { seen_ = reports_.size(); }
    /// Every report of the run.
    const std::vector<Report>& reports() const { return reports_; }

    /// The text a dialogue shows for a report.
    static std::string describe(const Report& report);

private:
    std::vector<Report> reports_;
    std::size_t seen_ = 0;
    std::optional<GameData> unsaved_;
    std::string writeError_;
    std::string unsavedPath_;
};

}  // namespace patrol
