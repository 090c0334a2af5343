/*
 * Resolves a clip name to one cached clip: the table gives the path, clipFileProblem checks where
 * it leads, and soundFileLength gives the length. A failure at any of these steps is logged and
 * still yields a clip, of length 0. The default table is read on the first lookup unless load has
 * already succeeded.
 */
#include "platform/audio/clip_library.hpp"

#include "platform/app/application.hpp"
#include "platform/audio/clip_table.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/content/printable_text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

std::string ClipLibrary::load(const std::string& tablePath) {
    const std::size_t slash = tablePath.find_last_of('/');
    ClipFiles files;
    // Read into a local first, so a refused table leaves the present one in use.
    if (std::string error = readClipTable(tablePath, files); !error.empty()) return error;
    folder_ = slash == std::string::npos ? std::string(".") : tablePath.substr(0, slash);
    files_ = std::move(files);
    // Cached clips may name files of the old table, so they are made anew on demand.
    clips_.clear();
    loaded_ = true;
    return {};
}

AudioClipPtr ClipLibrary::clip(std::string_view name) {
    if (!loaded_ && !triedDefault_) {
        // Set before trying, so a broken table is read and logged once, not at every lookup; a
        // later explicit load still works.
        triedDefault_ = true;
        const std::string table = world_->service<Application>().contentDirectory() + "/audio/clips.json";
        if (std::string error = load(table); !error.empty()) Log::error(error + "; every clip plays silent");
    }
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    AudioClipPtr made;
    const std::string file = fileOf(name);
    if (file.empty()) {
        Log::error("Audio clip '" + printableText(name) + "' is not in the clip table; it plays silent");
        made = makeClip(std::string(name), 0.0f);
    } else if (std::string outside = clipFileProblem(folder_, file); !outside.empty()) {
        // A symlink in the sound folder may not lend it a file from anywhere else on the machine.
        Log::error(outside + "; the clip '" + printableText(name) + "' plays silent");
        made = makeClip(std::string(name), 0.0f);
    } else {
        std::string error;
        const float seconds = soundFileLength(file, error);
        if (seconds < 0.0f) {
            Log::error(error + "; the clip '" + printableText(name) + "' plays silent");
            made = makeClip(std::string(name), 0.0f);
        } else {
            made = makeClip(std::string(name), seconds, file);
        }
    }
    // Silent clips are cached too, which keeps an error to one log line per name until the next
    // load.
    clips_.emplace(std::string(name), made);
    return made;
}

std::string ClipLibrary::fileOf(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? std::string{} : it->second;
}

ClipLibrary& ClipLibrary::current() {
    return World::current().service<ClipLibrary>();
}

AudioClipPtr loadClip(std::string_view name) {
    return ClipLibrary::current().clip(name);
}

}  // namespace engine
