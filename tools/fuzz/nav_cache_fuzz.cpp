// libFuzzer target for the navigation-mesh cache files (content/navmesh, the data folder's
// cache): a file's tiles are handed to the mesh's import, which must load them or refuse them
// with one line, never letting Detour read or write outside a tile. The cache's key and
// checksum are skipped here, as a crafted file would forge them, so the tiles are reached.
// A mesh that loads is searched, as the game's agents would search it; a search that finds the
// mesh broken (the ray cast's walk going round in a loop, which it logs as an error) is a
// finding too: the tile check let through a tile it should have refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/navigation/nav_mesh.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsole(false);
    engine::Log::addSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::abort();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A whole cache file: the magic word, its key and its checksum, then the tiles.
    constexpr std::size_t kCacheHeader = 8 + 8 + 8;
    if (bytes.size() >= kCacheHeader && bytes.substr(0, 8) == "PCNAVCAC") bytes.remove_prefix(kCacheHeader);
    engine::NavMesh mesh;
    const engine::NavMeshBuildReport report = mesh.importTiles(bytes, {});
    if (report.ok != mesh.isBuilt() || (!report.ok && report.error.empty())) std::abort();
    if (!report.ok) return 0;
    // Searched over the first tile's bounds (a loaded mesh has one, and its bounds are finite).
    constexpr std::size_t kFirstTile = 40 + 4;
    constexpr std::size_t kBounds = 15 * 4 + 3 * 4;
    float b[6];
    std::memcpy(b, bytes.data() + kFirstTile + kBounds, sizeof b);
    const engine::Vector3 lo{b[0], b[1], b[2]}, hi{b[3], b[4], b[5]};
    const engine::Vector3 mid = (lo + hi) * 0.5f;
    const engine::Vector3 points[] = {lo, hi, mid, {lo.x, mid.y, hi.z}, {hi.x, mid.y, lo.z}};
    for (const engine::Vector3& from : points) {
        const engine::NavMeshLocation at = mesh.locate(from);
        (void)mesh.samplePosition(from, 10.0f);
        for (const engine::Vector3& to : points) {
            (void)mesh.calculatePath(from, to);
            (void)mesh.raycast(from, to);
            if (at.valid()) (void)mesh.moveAlongSurface(at, to);
        }
    }
    return 0;
}
