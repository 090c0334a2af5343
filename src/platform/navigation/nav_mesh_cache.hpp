#pragma once
// Keeps baked navigation meshes, so that a scene whose navigation geometry has not changed loads
// its mesh instead of baking it again (a city bake takes seconds on one core; a load, a few
// milliseconds). A mesh is filed under a key: a hash of every triangle and area of its source,
// of the build settings and of the builder's version, so any change of geometry or settings
// finds no file and bakes. Files are looked for in a list of folders (the game ships one with its
// content and keeps another in its data directory); a file that is damaged or of another key is
// passed over with a warning and replaced by a fresh bake.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh.hpp"

namespace engine {

class NavMeshCache {
public:
    enum class Origin { Loaded, Baked };
    struct Result {
        NavMeshBuildReport report;
        Origin origin = Origin::Baked;
        /// The file the mesh came from, or the file it was written to; empty when none.
        std::string file;
    };

    /// The key of a source baked with `settings`.
    static std::uint64_t keyOf(const NavMeshSource& source, const NavMeshBuildSettings& settings);
    /// The name of the file that holds the mesh of `key` ("navmesh-0123456789abcdef.bin").
    static std::string fileNameFor(std::uint64_t key);

    /// Loads the mesh of `source` from the first folder of `readFolders` that holds a good file
    /// of its key; otherwise bakes it and, when `writeFolder` is not empty, files it there.
    static Result bake(NavMesh& mesh, const NavMeshSource& source, const NavMeshBuildSettings& settings,
                       const std::vector<std::string>& readFolders, const std::string& writeFolder);

    /// Writes the built mesh as the file of `key` into `folder`; false (and logged) on failure.
    static bool write(const NavMesh& mesh, std::uint64_t key, const std::string& folder,
                      std::string* writtenPath = nullptr);
};

}  // namespace engine
