/*
 * Finds the content folder by joining the installed relative path to the executable's own folder,
 * and settles for the fallback when no directory is there.
 */
#include "platform/storage/content_directory.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

std::string ContentDirectory::find(const std::string& executable, const std::string& installed,
                                   const std::string& fallback) {
    if (executable.empty() || installed.empty()) return fallback;
    // From /usr/games/game, "../share/x" becomes /usr/share/x; the dots are folded as text,
    // without asking the file system.
    const std::filesystem::path candidate =
        (std::filesystem::path(executable).parent_path() / installed).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
    return fallback;
}

std::string ContentDirectory::runningExecutable() {
    std::error_code ec;
    // Linux names the running program here, links resolved, wherever it was started from.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace engine
