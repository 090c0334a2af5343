/*
 * Builds a bug report folder in three steps: check that the target is new or empty, create it with
 * its at-start subfolder, then write the files one by one. Failure travels as text: an empty
 * string is success, and the first other one ends the work. Files written before a failure stay,
 * so the same folder is refused on a second try.
 */
#include "main/bug_report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace patrol {

namespace {
// Created new, never over a file that is there ("wx").
std::string writeNew(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wx");
    if (f == nullptr) return "cannot create '" + path.string() + "': " + std::strerror(errno);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose may set errno itself, so the reason for a short write is kept first.
    const int writeErrno = errno;
    // The close stands first in the test so that it runs even after a short write; it also reports
    // buffered bytes that could not be flushed.
    if (std::fclose(f) != 0 || !ok)
        return "cannot write '" + path.string() + "': " + std::strerror(ok ? errno : writeErrno);
    return {};
}
}  // namespace

std::string checkBugReportFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links are not followed, so a link to an empty folder is refused as not a folder.
    const fs::file_status st = fs::symlink_status(dir, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "'" + dir + "': " + ec.message();
    if (!fs::exists(st)) return {};
    if (!fs::is_directory(st)) return "'" + dir + "' is there and is not a folder; give a new folder";
    if (!fs::is_empty(dir, ec) || ec)
        return "'" + dir + "' is there and is not empty; give a new folder (nothing in it is replaced)";
    return {};
}

std::string writeBugReport(const std::string& dir, const BugReport& report) {
    namespace fs = std::filesystem;
    if (std::string why = checkBugReportFolder(dir); !why.empty()) return why;
    std::error_code ec;
    // Names in the report may begin with at-start/, and fopen creates no folders.
    fs::create_directories(fs::path(dir) / "at-start", ec);
    if (ec) return "cannot create the folder '" + dir + "': " + ec.message();
    std::string log;
    for (const std::string& l : report.log) log += l + "\n";
    const std::pair<const char*, const std::string*> own[] = {{"record.script", &report.record},
                                                              {"log.txt", &log},
                                                              {"version.txt", &report.version},
                                                              {"content-files.txt", &report.contentManifest}};
    for (const auto& [name, bytes] : own)
        if (std::string why = writeNew(fs::path(dir) / name, *bytes); !why.empty()) return why;
    for (const auto& [name, bytes] : report.files)
        if (std::string why = writeNew(fs::path(dir) / name, bytes); !why.empty()) return why;
    return {};
}

}  // namespace patrol
