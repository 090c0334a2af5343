#pragma once
// A hash of the content folder, so a record made with one set of tables and models is not
// played against another. Every regular file counts, by its path inside the folder and its
// bytes; links and anything that is not a regular file are left out (a FIFO would block).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace patrol {

struct ContentHash {
    std::uint64_t total = 0;
    /// Each file's own hash, by path inside the folder, sorted: two manifests compared line by
    /// line show what differs.
    std::vector<std::pair<std::string, std::uint64_t>> files;
    std::string error;  // the folder could not be read

    /// The total as 16 hex digits.
    std::string hex() const;
    /// One line a file, "HASH  PATH", then "HASH  (all)".
    std::string manifest() const;
};

ContentHash hashContent(const std::string& dir);

/// A 64-bit hash as 16 hex digits.
std::string hexHash(std::uint64_t h);

}  // namespace patrol
