#pragma once
// Navigation tiles written by hand, byte for byte as Detour lays them out, for the cases a bake
// never makes: tiles whose corners sit a millimetre off where Recast puts them. Also a Detour
// mesh that holds an export's tiles unchecked, to test the engine's own walks over meshes its
// tile check would refuse.
#include <recastnavigation/DetourNavMesh.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/vector3.hpp"

namespace navtest {

/// One tile of a mesh on a square grid whose cells are `size` metres from the origin.
struct TileSketch {
    int x = 0;
    int y = 0;
    float size = 10.0f;
    std::vector<engine::Vector3> corners;
    /// Each polygon: its corners (wound as Recast winds them) and what lies past each edge (0:
    /// nothing, i + 1: polygon i, DT_EXT_LINK | side: the next tile).
    struct Poly {
        std::vector<unsigned short> corners;
        std::vector<unsigned short> neighbours;
    };
    std::vector<Poly> polys;
};

/// A tile that is one square polygon over all of its cell, every edge a door to the next tile.
/// Its corners: 0 (-x, +z), 1 (+x, +z), 2 (+x, -z), 3 (-x, -z).
inline TileSketch squareTile(int x, int y, float size) {
    TileSketch t;
    t.x = x;
    t.y = y;
    t.size = size;
    const float x0 = static_cast<float>(x) * size;
    const float z0 = static_cast<float>(y) * size;
    t.corners = {{x0, 0, z0 + size}, {x0 + size, 0, z0 + size}, {x0 + size, 0, z0}, {x0, 0, z0}};
    t.polys = {{{0, 1, 2, 3}, {DT_EXT_LINK | 2, DT_EXT_LINK | 0, DT_EXT_LINK | 6, DT_EXT_LINK | 4}}};
    return t;
}

/// The tile's bytes: header, corners, polygons, room for links, a fan of detail triangles per
/// polygon, no search tree (Detour then tries every polygon).
inline std::string tileBytes(const TileSketch& t) {
    const auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    dtMeshHeader h{};
    h.magic = DT_NAVMESH_MAGIC;
    h.version = DT_NAVMESH_VERSION;
    h.x = t.x;
    h.y = t.y;
    h.polyCount = static_cast<int>(t.polys.size());
    h.vertCount = static_cast<int>(t.corners.size());
    h.maxLinkCount = 4 * h.vertCount;
    h.detailMeshCount = h.polyCount;
    h.offMeshBase = h.polyCount;
    for (const TileSketch::Poly& p : t.polys) h.detailTriCount += static_cast<int>(p.corners.size()) - 2;
    h.walkableHeight = 2.0f;
    h.walkableRadius = 0.5f;
    h.walkableClimb = 0.4f;
    const float x0 = static_cast<float>(t.x) * t.size;
    const float z0 = static_cast<float>(t.y) * t.size;
    const float lo[3] = {x0, -1.0f, z0};
    const float hi[3] = {x0 + t.size, 1.0f, z0 + t.size};
    std::memcpy(h.bmin, lo, sizeof lo);
    std::memcpy(h.bmax, hi, sizeof hi);
    h.bvQuantFactor = 1.0f;

    std::string out(align(sizeof h), '\0');
    std::memcpy(out.data(), &h, sizeof h);
    const auto append = [&](const void* data, std::size_t n) {
        out.append(static_cast<const char*>(data), n);
        out.resize(align(out.size()), '\0');
    };
    for (const engine::Vector3& c : t.corners) out.append(reinterpret_cast<const char*>(&c.x), 12);
    for (const TileSketch::Poly& sketch : t.polys) {
        dtPoly p{};
        p.vertCount = static_cast<unsigned char>(sketch.corners.size());
        for (std::size_t j = 0; j < sketch.corners.size(); ++j) {
            p.verts[j] = sketch.corners[j];
            p.neis[j] = sketch.neighbours[j];
        }
        p.flags = 1;  // walkable ground
        p.setArea(0);
        p.setType(DT_POLYTYPE_GROUND);
        append(&p, sizeof p);
    }
    out.append(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount), '\0');
    unsigned triBase = 0;
    for (const TileSketch::Poly& sketch : t.polys) {
        dtPolyDetail d{};
        d.triBase = triBase;
        d.triCount = static_cast<unsigned char>(sketch.corners.size() - 2);
        triBase += d.triCount;
        append(&d, sizeof d);
    }
    for (const TileSketch::Poly& sketch : t.polys) {
        const int n = static_cast<int>(sketch.corners.size());
        for (int k = 1; k + 1 < n; ++k) {
            // Fan triangle 0, k, k + 1: its edges on the polygon's outline are flagged so.
            const unsigned flags = (k == 1 ? 1u : 0u) | (1u << 2) | (k + 1 == n - 1 ? 1u << 4 : 0u);
            const unsigned char tri[4] = {0, static_cast<unsigned char>(k), static_cast<unsigned char>(k + 1),
                                          static_cast<unsigned char>(flags)};
            out.append(reinterpret_cast<const char*>(tri), 4);
        }
    }
    return out;
}

/// The tiles as NavMesh::exportTiles writes them, for a grid of `size` metre cells at the origin.
inline std::string exportOf(const std::vector<TileSketch>& tiles) {
    std::string out = "PCNT";
    const auto put = [&](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(std::uint32_t{1});
    const float size = tiles.empty() ? 10.0f : tiles.front().size;
    for (float v : {0.0f, 0.0f, 0.0f, size, size}) put(v);
    put(std::int32_t{64});
    put(std::int32_t{1024});
    put(static_cast<std::uint32_t>(tiles.size()));
    for (const TileSketch& t : tiles) {
        const std::string bytes = tileBytes(t);
        put(static_cast<std::uint32_t>(bytes.size()));
        out += bytes;
    }
    return out;
}

/// A Detour mesh holding an export's tiles as they are, unchecked.
class RawMesh {
public:
    explicit RawMesh(const std::string& exported) {
        dtNavMeshParams params{};
        std::memcpy(params.orig, exported.data() + 8, 12);
        std::memcpy(&params.tileWidth, exported.data() + 20, 4);
        std::memcpy(&params.tileHeight, exported.data() + 24, 4);
        std::memcpy(&params.maxTiles, exported.data() + 28, 4);
        std::memcpy(&params.maxPolys, exported.data() + 32, 4);
        std::uint32_t count = 0;
        std::memcpy(&count, exported.data() + 36, 4);
        if (mesh_ == nullptr || dtStatusFailed(mesh_->init(&params))) throw std::runtime_error("no mesh");
        std::size_t at = 40;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t size = 0;
            std::memcpy(&size, exported.data() + at, 4);
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
            std::memcpy(data, exported.data() + at + 4, size);
            at += 4 + size;
            dtPolyRef base = 0;
            if (dtStatusFailed(mesh_->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, &base))) {
                dtFree(data);
                throw std::runtime_error("Detour refused a tile");
            }
            const int polys = reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
            for (int p = 0; p < polys; ++p) polys_.push_back(base | static_cast<dtPolyRef>(p));
        }
    }
    ~RawMesh() { dtFreeNavMesh(mesh_); }
    RawMesh(const RawMesh&) = delete;
    RawMesh& operator=(const RawMesh&) = delete;

    const dtNavMesh& mesh() const { return *mesh_; }
    /// Every polygon, tile by tile in the export's order.
    const std::vector<dtPolyRef>& polygons() const { return polys_; }

private:
    dtNavMesh* mesh_ = dtAllocNavMesh();
    std::vector<dtPolyRef> polys_;
};

}  // namespace navtest
