#pragma once
// Navigation tiles written by hand, byte for byte as Detour lays them out, for the cases a bake
// never makes: tiles whose corners sit a millimetre off where Recast puts them. Also a Detour
// mesh that holds an export's tiles unchecked, to test the engine's own walks over meshes its
// tile check would refuse.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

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

/// Two tiles of 10 m as Detour's own builder makes them, each with two 2 m by 8 m strips of
/// ground; the first also holds two off-mesh links (tile polygons 2 and 3): one both ways
/// between its strips, one one-way into the second tile.
inline std::string offMeshExport() {
    std::string out = exportOf({});  // 10 m tiles
    std::uint32_t count = 2;
    std::memcpy(out.data() + 36, &count, 4);
    for (int tx : {0, 1}) {
        const float x0 = static_cast<float>(tx) * 10.0f;
        // In cells of 0.25 m (0.2 m up) from the tile's corner.
        unsigned short verts[] = {8,  5, 36, 16, 5, 36, 16, 5, 4, 8,  5, 4,
                                  24, 5, 36, 32, 5, 36, 32, 5, 4, 24, 5, 4};
        constexpr int kNvp = 6;
        unsigned short polys[2 * 2 * kNvp];
        std::memset(polys, 0xff, sizeof polys);
        for (unsigned short i = 0; i < 4; ++i) {
            polys[i] = i;
            polys[2 * kNvp + i] = static_cast<unsigned short>(4 + i);
        }
        unsigned short flags[] = {1, 1};
        unsigned char areas[] = {0, 0};
        float ends[] = {x0 + 3, 1, 5, x0 + 7, 1, 5, x0 + 7, 1, 3, x0 + 13, 1, 3};
        float radii[] = {0.5f, 0.5f};
        unsigned char dirs[] = {DT_OFFMESH_CON_BIDIR, 0};
        unsigned char conAreas[] = {2, 2};
        unsigned short conFlags[] = {1, 1};
        unsigned int ids[] = {1, 2};
        dtNavMeshCreateParams p{};
        p.verts = verts;
        p.vertCount = 8;
        p.polys = polys;
        p.polyFlags = flags;
        p.polyAreas = areas;
        p.polyCount = 2;
        p.nvp = kNvp;
        if (tx == 0) {
            p.offMeshConVerts = ends;
            p.offMeshConRad = radii;
            p.offMeshConDir = dirs;
            p.offMeshConAreas = conAreas;
            p.offMeshConFlags = conFlags;
            p.offMeshConUserID = ids;
            p.offMeshConCount = 2;
        }
        p.walkableHeight = 2.0f;
        p.walkableRadius = 0.5f;
        p.walkableClimb = 0.4f;
        p.tileX = tx;
        const float lo[3] = {x0, 0, 0};
        const float hi[3] = {x0 + 10, 2, 10};
        std::memcpy(p.bmin, lo, sizeof lo);
        std::memcpy(p.bmax, hi, sizeof hi);
        p.cs = 0.25f;
        p.ch = 0.2f;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) throw std::runtime_error("Detour built no tile");
        const auto bytes = static_cast<std::uint32_t>(size);
        out.append(reinterpret_cast<const char*>(&bytes), 4);
        out.append(reinterpret_cast<const char*>(data), bytes);
        dtFree(data);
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
