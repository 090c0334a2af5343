/*
 * Keeps a list of save-file troubles and, while writing fails, the newest record that did not
 * reach the disk. unsaved_ is the state that links the methods: reportWriteFailed sets it,
 * reportWritten clears it, and retry saves from it. describe turns a report into the text for the
 * player.
 */
#include "session/save_health.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

SaveHealth* SaveHealth::current() {
    engine::World* world = engine::World::currentOrNull();
    // The instance belongs to the world, so the pointer is null when there is no world and should
    // not be kept beyond it.
    return world != nullptr ? &world->service<SaveHealth>() : nullptr;
}

void SaveHealth::reportUnreadable(const std::string& path, const std::string& keptAs,
                                  const std::string& restoredFrom, const std::string& reason) {
    reports_.push_back({Report::Kind::Unreadable, path, keptAs, restoredFrom, reason});
}

void SaveHealth::reportMissing(const std::string& path, const std::string& restoredFrom) {
    // The empty fields are keptAs and reason: a missing file leaves nothing to set aside.
    reports_.push_back({Report::Kind::Missing, path, {}, restoredFrom, {}});
}

void SaveHealth::reportWriteFailed(const std::string& path, const GameData& record,
                                   const std::string& reason) {
    // One report per spell of failures; the held record is always the newest.
    if (!unsaved_) {
        reports_.push_back({Report::Kind::CannotWrite, path, {}, {}, reason});
        engine::Log::warning("Progress is kept in memory until it can be saved to " + path);
    }
    // Assigned after the check above, which needs the old state to tell the first failure from a
    // repeated one.
    unsaved_ = record;
    unsavedPath_ = path;
    writeError_ = reason;
}

void SaveHealth::reportWritten(const std::string& path) {
    // Nothing was held back, so an ordinary save adds no report. Three failures followed by a
    // success leave two reports: CannotWrite and WrittenAgain.
    if (!unsaved_) return;
    unsaved_.reset();
    writeError_.clear();
    reports_.push_back({Report::Kind::WrittenAgain, path, {}, {}, {}});
    engine::Log::info("Progress held in memory was saved to " + path);
}

bool SaveHealth::retry() {
    if (!unsaved_) return true;
    // A copy, because reportWritten resets unsaved_ and reportWriteFailed assigns to it; a
    // reference into it could go stale during the save.
    const GameData record = *unsaved_;
    return SaveLoadManager::SaveDate(record);
}

std::vector<SaveHealth::Report> SaveHealth::unseen() const {
    // The start is clamped to the list's size: with three reports and seen_ at 1 the last two are
    // returned, and a larger seen_ gives an empty list. seen_ itself is not moved, so asking again
    // returns the same reports.
    return {reports_.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, reports_.size())), reports_.end()};
}

std::string SaveHealth::describe(const Report& r) {
    switch (r.kind) {
        case Report::Kind::Unreadable: {
            std::string text = "Your saved progress could not be read (" + r.reason + ").";
            // An empty keptAs means the damaged file could not be moved, so the text names its
            // original path.
            text += r.keptAs.empty() ? " The damaged file could not be moved and is still at " + r.path + "."
                                     : " The damaged file was kept as " + r.keptAs + ".";
            text += r.restoredFrom.empty()
                        ? " There was no good copy: a new game was started."
                        : " Your progress was restored from the copy " + r.restoredFrom + ".";
            return text;
        }
        case Report::Kind::Missing:
            return "Your save file was missing. Your progress was restored from the copy " + r.restoredFrom +
                   ".";
        case Report::Kind::CannotWrite:
            return "Your progress cannot be saved (" + r.reason +
                   "). It is kept while the game runs and saving is tried again every few seconds: free some "
                   "space or make the folder writable, and do not close the game until it is saved.";
        case Report::Kind::WrittenAgain:
            return "Your progress has been saved again.";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

}  // namespace patrol
