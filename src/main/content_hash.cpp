/*
 * Hashes each regular file under the content folder by itself, then hashes the sorted list of
 * paths and file hashes into one total. The total so depends on names as well as bytes. One
 * unreadable file or folder gives up the whole result: error is set and total stays 0.
 */
#include "main/content_hash.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace patrol {

namespace {
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void mix(std::uint64_t& h, const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= kFnvPrime;
    }
}

bool hashFile(const std::filesystem::path& path, std::uint64_t& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail state, so gcount says how many
        // bytes are new. Only bad(), tested below, marks a real read error.
        mix(h, buffer, static_cast<size_t>(in.gcount()));
    }
    return !in.bad();
}
}  // namespace

std::string hexHash(std::uint64_t h) {
    char text[24];
    // Padded to a fixed width: 255 gives 00000000000000ff.
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

std::string ContentHash::hex() const {
    return hexHash(total);
}

std::string ContentHash::manifest() const {
    std::string out;
    for (const auto& [path, h] : files) out += hexHash(h) + "  " + path + "\n";
    return out + hex() + "  (all)\n";
}

ContentHash hashContent(const std::string& dir) {
    namespace fs = std::filesystem;
    ContentHash out;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, ec);
    if (ec) {
        out.error = "cannot read the content folder '" + dir + "': " + ec.message();
        return out;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        // is_regular_file follows links, so leaving out a link to a file takes the second test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string rel = it->path().lexically_relative(dir).generic_string();
        std::uint64_t h = kFnvOffset;
        if (!hashFile(it->path(), h)) {
            out.error = "cannot read '" + it->path().string() + "'";
            return out;
        }
        out.files.emplace_back(rel, h);
    }
    // A failed increment turns the iterator into the end one, so the loop stops as if finished and
    // the error is caught here.
    if (ec) {
        out.error = "cannot read the content folder '" + dir + "': " + ec.message();
        return out;
    }
    // Directory iteration has no specified order, and the total depends on order.
    std::sort(out.files.begin(), out.files.end());
    out.total = kFnvOffset;
    for (const auto& [path, h] : out.files) {
        mix(out.total, path.data(), path.size() + 1);  // the terminating zero parts path from hash
        const std::string hex = hexHash(h);
        mix(out.total, hex.data(), hex.size());
    }
    return out;
}

}  // namespace patrol
