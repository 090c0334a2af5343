#include "platform/storage/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string& error) {
    // Opened without blocking, so that a FIFO with no writer does not hang the open; what it is
    // is then asked of the open file itself, never of a path that could change in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        error = "is larger than " + (maxBytes % 1024 == 0 ? std::to_string(maxBytes / 1024) + " KiB"
                                                          : std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            error = std::string("could not be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while being read: what is there is what we have
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace engine
