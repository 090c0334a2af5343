// patrolcity-navbake [CONTENT_DIR]: builds the gameplay scene of every level, bakes the
// navigation mesh of each geometry that the content's navmesh folder does not ship yet, files it
// there and removes the shipped meshes that no level uses any more. Run it after changing the
// city, a level's geometry or the navigation settings; a test fails until it has been run.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/core/log.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/storage/atomic_file.hpp"
#include "scenes/level_navigation.hpp"
#include "scenes/prefabs/navigation_prefab.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: patrolcity-navbake [CONTENT_DIR]\n");
        return 2;
    }
    const std::string contentDir = argc == 2 ? argv[1] : PC_DEFAULT_CONTENT_DIR;
    const fs::path shipped = fs::path(contentDir) / patrol::prefab::kShippedNavigationFolder;
    std::error_code ec;
    const fs::path scratch = fs::temp_directory_path(ec) / ("pc-navbake-" + std::to_string(::getpid()));
    engine::Log::setConsole(false);

    std::set<std::string> used;
    int failures = 0;
    std::string error;
    const auto levels =
        patrol::navigationOfEveryLevel(contentDir, scratch.string(), error, [&](const auto& entry) {
            const std::string name = engine::NavMeshCache::fileNameFor(entry.key);
            const auto& r = entry.result;
            if (!r.report.ok) {
                ++failures;
                std::printf("mode %d level %2d: no mesh: %s\n", entry.mode, entry.level,
                            r.report.error.c_str());
                return;
            }
            used.insert(name);
            const bool fromShipped =
                r.origin == engine::NavMeshCache::Origin::Loaded && fs::path(r.file).parent_path() == shipped;
            if (!fromShipped) {
                // Baked here (or found in the scratch cache from an earlier level): ship it.
                std::optional<std::string> bytes = engine::AtomicFile::read(r.file, &error);
                if (!bytes || !engine::AtomicFile::createDirectories(shipped.string(), &error) ||
                    !engine::AtomicFile::write((shipped / name).string(), *bytes)) {
                    ++failures;
                    std::printf("mode %d level %2d: %s not shipped: %s\n", entry.mode, entry.level,
                                name.c_str(), error.c_str());
                    return;
                }
            }
            std::printf("mode %d level %2d: %s %s (%d tiles, %d polygons)\n", entry.mode, entry.level,
                        name.c_str(), fromShipped ? "already shipped" : "baked and shipped", r.report.tiles,
                        r.report.polygons);
            std::fflush(stdout);
        });
    fs::remove_all(scratch, ec);
    if (!error.empty() && levels.empty()) {
        std::fprintf(stderr, "patrolcity-navbake: %s\n", error.c_str());
        return 2;
    }
    for (const auto& file : fs::directory_iterator(shipped, ec)) {
        const std::string name = file.path().filename().string();
        if (name.rfind("navmesh-", 0) == 0 && !used.count(name)) {
            fs::remove(file.path(), ec);
            std::printf("removed %s (no level uses it)\n", name.c_str());
        }
    }
    std::printf("%zu levels, %zu meshes shipped, %d failures\n", levels.size(), used.size(), failures);
    return failures == 0 ? 0 : 1;
}
