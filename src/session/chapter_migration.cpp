/*
 * Rebuilds an old record from the holder's templates inside one modifySaved call. The callback
 * returns false before touching anything when no migration applies, and true once the lists are
 * replaced. The resulting SavedChange is then translated into an Outcome.
 */
#include "session/chapter_migration.hpp"

#include "platform/core/log.hpp"
#include "session/data_handler.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {

/// Puts the template `from` in place of `list`; an entry the player had already unlocked in
/// the old list stays unlocked, so that nothing earned is lost.
void replaceKeepingUnlocks(std::optional<RecordList<PlayerBike>>& list, const RecordList<PlayerBike>& from) {
    // The result has the template's length: old entries beyond it are dropped, and template
    // entries beyond the old list stay as they are. If old entry 2 was unlocked, merged entry 2
    // becomes unlocked too.
    RecordList<PlayerBike> merged = from;
    if (list) {
        for (std::size_t i = 0; i < merged.size() && i < list->size(); ++i) {
            if ((*list)[i] && (*list)[i]->isUnlock) merged[i] = PlayerBike{true};
        }
    }
    list = std::move(merged);
}

}  // namespace

ChapterMigration::Outcome ChapterMigration::run(const DataHandler& holder) {
    const SavedChange change = modifySaved([&holder](GameData& data) {
        if (!data.chapters) return false;
        const std::size_t n = data.chapters->size();
        if (n != 4 && n != 5) return false;
        // Checked before any change, since the loop below indexes the template copy up to n.
        if (holder.temp.size() < n) {
            engine::Log::error("The chapter template has " + std::to_string(holder.temp.size()) +
                               " chapters, fewer than the " + std::to_string(n) +
                               " of the save file; it is left as it is");
            return false;
        }
        RecordList<Chapters> chapters = holder.temp;
        for (std::size_t i = 0; i < n; ++i) {
            const auto& old = (*data.chapters)[i];
            if (!old) continue;
            if (!chapters[i]) chapters[i] = Chapters{};
            // Only the level count is carried over; isUnlock stays the template's.
            chapters[i]->unlockLevels = old->unlockLevels;
        }
        data.chapters = std::move(chapters);
        // A five-chapter file already has its Trucks list, so only Hele is replaced there.
        if (n == 4) replaceKeepingUnlocks(data.Trucks, holder.tempTrucks);
        replaceKeepingUnlocks(data.Hele, holder.tempHele);
        return true;
    });
    switch (change) {
        case SavedChange::Saved:
            return Outcome::Migrated;
        // The change was made in memory but did not reach the file.
        case SavedChange::HeldInMemory:
            return Outcome::Failed;
        case SavedChange::Declined:
        case SavedChange::NoRecord:
            break;
    }
    return Outcome::Unchanged;
}

}  // namespace patrol
