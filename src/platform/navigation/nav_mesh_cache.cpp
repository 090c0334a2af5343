/*
 * Saves baked meshes in files named after a hash of everything that shaped them, so changed
 * geometry or settings simply lead to another file name. bake() computes that key, tries the read
 * folders in order and takes the first file whose header, key and checksum hold and whose tiles
 * import; failing that it bakes and files the result. write() and payloadOf() must agree on the
 * layout: magic, key, checksum, then the tiles.
 */
#include "platform/navigation/nav_mesh_cache.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

namespace {

// Raise when the tile builder changes what it makes of the same source.
constexpr std::uint64_t kBuilderVersion = 1;
constexpr char kFileMagic[8] = {'P', 'C', 'N', 'A', 'V', 'C', 'A', 'C'};
// 8 bytes of magic and two 8-byte numbers: the tiles start at byte 24.
constexpr std::size_t kHeaderSize = sizeof kFileMagic + 2 * sizeof(std::uint64_t);
constexpr std::uint64_t kMaxFileBytes = 256ull << 20;

// 64-bit FNV-1a, with its standard offset basis and prime; the multiplication is meant to wrap.
// value() hashes the raw bytes of an object, so a type with padding would give unstable hashes.
class Fnv1a {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    template <typename T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    template <typename T>
    void values(const std::vector<T>& v) {
        // The count goes in first so that neighbouring arrays cannot run together: {1,2},{3} and
        // {1},{2,3} hash differently.
        value(v.size());
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t checksumOf(std::string_view payload) {
    Fnv1a h;
    h.bytes(payload.data(), payload.size());
    return h.hash();
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

/// The tiles of a cache file, or empty with the reason in `why`.
std::string payloadOf(const std::string& bytes, std::uint64_t key, std::string& why) {
    // The size test has to come first; it keeps the comparison and both copies below inside the
    // string.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kFileMagic, sizeof kFileMagic) != 0) {
        why = "not a navigation cache file";
        return {};
    }
    std::uint64_t fileKey = 0;
    std::uint64_t checksum = 0;
    std::memcpy(&fileKey, bytes.data() + sizeof kFileMagic, sizeof fileKey);
    std::memcpy(&checksum, bytes.data() + sizeof kFileMagic + sizeof fileKey, sizeof checksum);
    // The name alone is no proof, since a file can be renamed or copied; the key stored inside
    // must match too.
    if (fileKey != key) {
        why = "it holds the mesh of other geometry";
        return {};
    }
    const std::string_view payload = std::string_view(bytes).substr(kHeaderSize);
    if (checksumOf(payload) != checksum) {
        why = "its contents are damaged";
        return {};
    }
    return std::string(payload);
}

}  // namespace

std::uint64_t NavMeshCache::keyOf(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Fnv1a h;
    h.value(kBuilderVersion);
    h.values(source.vertices());
    h.values(source.triangles());
    h.values(source.areas());
    // A setting that affects the bake must be listed here, or changing it would still load the old
    // mesh. Adding or reordering entries changes the keys, so existing files are no longer found.
    for (float f : {settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.agentSlope,
                    settings.cellSize, settings.cellHeight, settings.tileSize, settings.minRegionArea,
                    settings.mergeRegionArea, settings.maxEdgeLength, settings.maxSimplificationError}) {
        h.value(f);
    }
    return h.hash();
}

std::string NavMeshCache::fileNameFor(std::uint64_t key) {
    // The key is padded to 16 hex digits, so 255 gives navmesh-00000000000000ff.bin; with the
    // terminator that is 29 characters.
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return name;
}

bool NavMeshCache::write(const NavMesh& mesh, std::uint64_t key, const std::string& folder,
                         std::string* writtenPath) {
    const std::string tiles = mesh.exportTiles();
    if (tiles.empty()) return false;
    std::string error;
    if (!AtomicFile::createDirectories(folder, &error)) {
        Log::warning("Navigation cache not written: " + error);
        return false;
    }
    std::string bytes(kFileMagic, sizeof kFileMagic);
    const std::uint64_t checksum = checksumOf(tiles);
    bytes.append(reinterpret_cast<const char*>(&key), sizeof key);
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    bytes += tiles;
    const std::string path = joinPath(folder, fileNameFor(key));
    if (FileResult r = AtomicFile::write(path, bytes); !r) {
        Log::warning("Navigation cache not written: " + r.error);
        return false;
    }
    if (writtenPath != nullptr) *writtenPath = path;
    return true;
}

NavMeshCache::Result NavMeshCache::bake(NavMesh& mesh, const NavMeshSource& source,
                                        const NavMeshBuildSettings& settings,
                                        const std::vector<std::string>& readFolders,
                                        const std::string& writeFolder) {
    Result result;
    // A faulty or empty source skips the cache altogether, so nothing is looked up or filed under
    // its key.
    if (!source.error().empty() || source.empty()) {
        result.report = mesh.bake(source, settings);  // says what is wrong with the source
        return result;
    }
    const std::uint64_t key = keyOf(source, settings);
    const std::string name = fileNameFor(key);
    for (const std::string& folder : readFolders) {
        if (folder.empty()) continue;
        const std::string path = joinPath(folder, name);
        if (!AtomicFile::exists(path)) continue;
        std::string why;
        std::optional<std::string> bytes = AtomicFile::read(path, &why, kMaxFileBytes);
        std::string tiles = bytes ? payloadOf(*bytes, key, why) : std::string();
        if (!tiles.empty()) {
            NavMeshBuildReport loaded = mesh.importTiles(tiles, settings);
            if (loaded.ok) {
                result.report = loaded;
                result.origin = Origin::Loaded;
                result.file = path;
                return result;
            }
            why = loaded.error;
        }
        // An unusable file is not fatal: the next folder is tried, then a bake. A failed import
        // leaves the mesh empty, which does no harm because both of these replace it.
        Log::warning("Navigation cache " + path + " passed over: " + why);
    }
    result.report = mesh.bake(source, settings);
    result.origin = Origin::Baked;
    // The outcome of write() is ignored on purpose: the mesh is usable even if it could not be
    // filed, and file then stays unset.
    if (result.report.ok && !writeFolder.empty()) write(mesh, key, writeFolder, &result.file);
    return result;
}

}  // namespace engine
