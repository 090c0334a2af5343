#include "platform/audio/clip_library.hpp"

#include "platform/app/application.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/content/content_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Why a table path is refused, or empty: it must name a sound file inside the table's folder.
std::string pathProblem(const std::string& p) {
    if (p.empty()) return "is empty";
    if (p.front() == '/' || p.front() == '\\') return "must be relative to the table's folder";
    for (char c : p) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return "holds a character paths here never hold";
    }
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('/', start), p.size());
        if (p.compare(start, end - start, "..") == 0) return "must stay inside the table's folder";
        start = end + 1;
    }
    if (!endsWith(p, ".ogg") && !endsWith(p, ".wav")) return "must end in .ogg or .wav";
    return {};
}

}  // namespace

std::string ClipLibrary::load(const std::string& tablePath) {
    const std::size_t slash = tablePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : tablePath.substr(0, slash);
    std::map<std::string, std::string, std::less<>> files;
    const std::string error = content::readContentFile(tablePath, [&](const content::Reader& root) {
        root.expectObject();
        for (const auto& [name, value] :
             root.child("clips").members("expected an object of names and files")) {
            if (name.empty()) root.fail("clips", "a clip name is empty");
            const std::string file = value.asText();
            if (std::string why = pathProblem(file); !why.empty()) value.fail("", why);
            files[name] = folder + "/" + file;
        }
    });
    if (!error.empty()) return error;
    files_ = std::move(files);
    clips_.clear();
    loaded_ = true;
    return {};
}

AudioClipPtr ClipLibrary::clip(std::string_view name) {
    if (!loaded_ && !triedDefault_) {
        triedDefault_ = true;
        const std::string table = world_->service<Application>().contentDirectory() + "/audio/clips.json";
        if (std::string error = load(table); !error.empty()) Log::error(error + "; every clip plays silent");
    }
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    AudioClipPtr made;
    const std::string file = fileOf(name);
    if (file.empty()) {
        Log::error("Audio clip '" + std::string(name) + "' is not in the clip table; it plays silent");
        made = makeClip(std::string(name), 0.0f);
    } else {
        std::string error;
        const float seconds = soundFileLength(file, error);
        if (seconds < 0.0f) {
            Log::error(error + "; the clip '" + std::string(name) + "' plays silent");
            made = makeClip(std::string(name), 0.0f);
        } else {
            made = makeClip(std::string(name), seconds, file);
        }
    }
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
