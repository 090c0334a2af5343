/*
 * Reads the clip table into a map of names to paths and refuses paths that leave its folder, in
 * two stages. pathProblem judges the text of each entry while the table is read, without touching
 * the disk; clipFileProblem resolves symlinks on the real file system, which the text cannot show.
 */
#include "platform/audio/clip_table.hpp"

#include <filesystem>
#include <string_view>

#include "platform/content/content_reader.hpp"
#include "platform/content/printable_text.hpp"

namespace engine {

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a short s.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Why a table path is refused, or empty: it must name a sound file inside the table's folder.
std::string pathProblem(const std::string& p) {
    if (p.empty()) return "is empty";
    if (p.front() == '/' || p.front() == '\\') return "must be relative to the table's folder";
    for (char c : p) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // refused as control characters.
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return "holds a character paths here never hold";
    }
    // No file system names a file longer than these (NAME_MAX, and a path no sound tree needs).
    constexpr std::size_t kMostName = 255;
    constexpr std::size_t kMostPath = 1024;
    if (p.size() > kMostPath) return "is longer than " + std::to_string(kMostPath) + " bytes";
    std::size_t start = 0;
    // Checks whole components: in "a/../b.ogg" the second, from 2 to 4, is refused, while
    // "a..b/c.ogg" passes. The last one ends at size(), which puts start past it and ends the
    // loop.
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('/', start), p.size());
        if (p.compare(start, end - start, "..") == 0) return "must stay inside the table's folder";
        if (end - start > kMostName)
            return "holds a name longer than " + std::to_string(kMostName) + " bytes";
        start = end + 1;
    }
    if (!endsWith(p, ".ogg") && !endsWith(p, ".wav")) return "must end in .ogg or .wav";
    return {};
}

}  // namespace

std::string readClipTable(const std::string& tablePath, ClipFiles& files) {
    const std::size_t slash = tablePath.find_last_of('/');
    // Cut the same way as in ClipLibrary::load, whose folder_ these joined paths are later checked
    // against.
    const std::string folder = slash == std::string::npos ? std::string(".") : tablePath.substr(0, slash);
    ClipFiles read;
    const std::string error = content::readContentFile(tablePath, [&](const content::Reader& root) {
        root.expectObject();
        for (const auto& [name, value] :
             root.child("clips").members("expected an object of names and files")) {
            if (name.empty()) root.fail("clips", "a clip name is empty");
            const std::string file = value.asText();
            if (std::string why = pathProblem(file); !why.empty()) value.fail("", why);
            read[name] = folder + "/" + file;
        }
    });
    if (error.empty()) files = std::move(read);
    return error;
}

std::string clipFileProblem(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return printableText(folder + ": cannot be resolved: " + ec.message());
    // weakly_canonical accepts a path whose tail does not exist, so a missing file passes here and
    // fails when it is read.
    const fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return printableText(file + ": cannot be resolved: " + ec.message());
    // Inside means the folder's own components, then at least one more.
    auto r = root.begin();
    auto t = target.begin();
    // Compared by component, not as text: /g/audio2/x.ogg begins with the text /g/audio, yet lies
    // outside it.
    for (; r != root.end(); ++r, ++t) {
        if (t == target.end() || *r != *t) {
            return printableText(file + ": leads to " + target.string() + ", outside " + root.string());
        }
    }
    if (t == target.end()) return printableText(file + ": is the clip folder itself");
    return {};
}

}  // namespace engine
