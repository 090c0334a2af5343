#pragma once
// Checking a navigation tile read from a file before Detour is given it. Detour trusts every
// count and index in a tile (it writes its links where the header says, and follows polygon,
// detail and tree indices without bounds), so a damaged or crafted cache file would have it
// read and write outside the tile, or walk its polygons in a loop. A tile is handed over only
// when its layout accounts for exactly its bytes, every index in it points inside it and its
// polygons and doors to the next tiles are shaped as Recast shapes them.
#include <cstddef>
#include <string>

namespace engine {

/// How far from the origin a mesh file's coordinates may lie.
constexpr float kMostNavCoordinate = 1e6f;

/// Why the tile in `data` (`size` bytes, 4-byte aligned) may not be added to a mesh whose
/// polygon references hold `maxPolys` polygons a tile, or empty when it may.
std::string navTileProblem(const unsigned char* data, std::size_t size, int maxPolys);

}  // namespace engine
