/*
 * Carries out the save protocol and the file chores around it. write() does the real work and
 * consults a process-wide fault hook at five of its steps, so a test can stop it at a chosen one.
 * writeWithBackup() is read() followed by two such writes, the backup first.
 * removeStaleTemporaries() relies on the exact name pattern that write() gives its temporary
 * files, so the two must change together. Failures come back as results or empty values with a
 * message built from errno while it is still fresh.
 */
#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
AtomicFile::FaultHook& faultHook() {
    // A function-local static is built on first use, so the hook exists however early in start-up
    // it is set or asked for.
    static AtomicFile::FaultHook hook;
    return hook;
}
bool injected(AtomicFile::Stage stage) {
    const auto& hook = faultHook();
    // An empty hook converts to false, so without a test hook no stage is ever made to fail.
    return hook && hook(stage);
}
std::string errnoText() {
    return std::strerror(errno);
}
std::string directoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare name such as "save.dat" has an empty parent, which open() would reject, so it becomes
    // ".".
    return parent.empty() ? std::string(".") : parent.string();
}
// Directory flush makes the rename itself durable.
bool flushDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

void AtomicFile::setFaultHook(FaultHook hook) {
    faultHook() = std::move(hook);
}

FileResult AtomicFile::write(const std::string& path, std::string_view bytes) {
    const std::string dir = directoryOf(path);
    // The temporary sits beside the target because rename() cannot move a file across file
    // systems. mkstemp() overwrites the six X characters in place, hence the writable,
    // null-terminated copy.
    std::string tmpl = path + ".tmp-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = injected(Stage::Open) ? -1 : ::mkstemp(name.data());
    if (fd < 0)
        return FileResult::failure("cannot create a temporary file beside " + path + ": " + errnoText());
    const std::string tmp(name.data());
    // Callers build the message, errno text included, before this runs, so close() and unlink()
    // cannot disturb the reported cause.
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return FileResult::failure(why);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        if (injected(Stage::Write)) {
            errno = ENOSPC;
            return fail("writing " + tmp + " failed after " + std::to_string(done) +
                        " bytes: " + errnoText());
        }
        // write() may accept fewer bytes than asked. If 4096 of 10000 are taken, the next round
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("writing " + tmp + " failed after " + std::to_string(done) +
                        " bytes: " + errnoText());
        }
        // No progress and no error would repeat forever, so it is reported as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return fail("writing " + tmp + " stopped after " + std::to_string(done) + " bytes");
        }
        done += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    // The data has to reach the disk before the rename, or a power cut could leave the final name
    // on incomplete contents.
    if (injected(Stage::Flush) || ::fsync(fd) != 0)
        return fail("flushing " + tmp + " failed: " + errnoText());
    // fail() is not used from here on, because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return FileResult::failure("closing " + tmp + " failed: " + errnoText());
    }
    if (injected(Stage::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        // The text is taken before unlink(), which may change errno.
        const std::string why = "replacing " + path + " failed: " + errnoText();
        ::unlink(tmp.c_str());
        return FileResult::failure(why);
    }
    if (injected(Stage::DirectoryFlush) || !flushDirectory(dir)) {
        // The new file is in place; only its durability across a power cut is unknown.
        return FileResult::failure("flushing directory " + dir + " failed: " + errnoText());
    }
    return FileResult::success();
}

FileResult AtomicFile::writeWithBackup(const std::string& path, std::string_view bytes,
                                       const std::string& backupPath) {
    // With no current file there is nothing to keep, so the first save leaves any file at
    // backupPath alone.
    if (exists(path)) {
        std::string error;
        const auto old = read(path, &error);
        if (!old) return FileResult::failure("cannot keep a backup of " + path + ": " + error);
        // The backup must be complete before the main file is touched; if it fails, the current
        // file stays as it is.
        if (FileResult r = write(backupPath, *old); !r) return r;
    }
    return write(path, bytes);
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error,
                                            std::uint64_t maxBytes) {
    // Without blocking, so that a FIFO in the file's place cannot hang the open; reads of a
    // regular file never block anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + errnoText();
        return std::nullopt;
    }
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = path + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = "reading " + path + " failed: " + errnoText();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before appending, so the result never grows past maxBytes; a file of exactly
        // maxBytes is accepted.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

int AtomicFile::removeStaleTemporaries(const std::string& path) {
    // Only names write() makes: the file's own name, ".tmp-" and mkstemp's six characters.
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(directoryOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "save.dat" the prefix "save.dat.tmp-" has 13 characters, so only names of 19
        // characters starting with it qualify.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code kind;
        // is_regular_file() follows links, so links are ruled out separately.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool AtomicFile::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AtomicFile::createDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The final state decides, since create_directories() also returns false when the directory
    // was already there.
    if (std::filesystem::is_directory(path)) return true;
    if (error)
        *error =
            "cannot create directory " + path + ": " + (ec ? ec.message() : std::string("not a directory"));
    return false;
}

std::string AtomicFile::moveAside(const std::string& path, std::string_view suffix) {
    for (int i = 0; i < 1000; ++i) {
        // With suffix ".bad" the names tried are "save.dat.bad", "save.dat.bad.1" and so on up to
        // ".999"; the first one that is free is used.
        std::string target = path + std::string(suffix) + (i == 0 ? "" : "." + std::to_string(i));
        if (exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return {};
    }
    return {};
}

}  // namespace engine
