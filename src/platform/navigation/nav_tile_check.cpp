#include "platform/navigation/nav_tile_check.hpp"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint64_t align4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

// Finite and within the world: Detour's float-to-integer steps (tile numbers, quantised
// boxes) then never overflow.
bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMostNavCoordinate) return false;
    }
    return true;
}

// Where each part of a tile lies, as Detour lays a tile out.
struct Layout {
    const float* verts;
    const dtPoly* polys;
    const dtPolyDetail* details;
    const float* detailVerts;
    const unsigned char* detailTris;
    const dtBVNode* tree;
    const dtOffMeshConnection* offMesh;
};

Layout layoutOf(const unsigned char* data, const dtMeshHeader& h) {
    auto n = [](int c) { return static_cast<std::uint64_t>(c); };
    std::uint64_t at = align4(sizeof(dtMeshHeader));
    auto next = [&](std::uint64_t bytes) {
        const unsigned char* p = data + at;
        at += align4(bytes);
        return p;
    };
    Layout l{};
    l.verts = reinterpret_cast<const float*>(next(sizeof(float) * 3 * n(h.vertCount)));
    l.polys = reinterpret_cast<const dtPoly*>(next(sizeof(dtPoly) * n(h.polyCount)));
    (void)next(sizeof(dtLink) * n(h.maxLinkCount));
    l.details = reinterpret_cast<const dtPolyDetail*>(next(sizeof(dtPolyDetail) * n(h.detailMeshCount)));
    l.detailVerts = reinterpret_cast<const float*>(next(sizeof(float) * 3 * n(h.detailVertCount)));
    l.detailTris = next(4 * n(h.detailTriCount));
    l.tree = reinterpret_cast<const dtBVNode*>(next(sizeof(dtBVNode) * n(h.bvNodeCount)));
    l.offMesh = reinterpret_cast<const dtOffMeshConnection*>(
        next(sizeof(dtOffMeshConnection) * n(h.offMeshConCount)));
    return l;
}

std::string headerProblem(const dtMeshHeader& h, std::size_t size, int maxPolys) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "not a Detour tile of this version";
    const int counts[] = {h.vertCount,       h.polyCount,       h.maxLinkCount,
                          h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                          h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
    for (int c : counts) {
        if (c < 0) return "a negative count";
    }
    auto n = [](int c) { return static_cast<std::uint64_t>(c); };
    const std::uint64_t expected =
        align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(h.vertCount)) +
        align4(sizeof(dtPoly) * n(h.polyCount)) + align4(sizeof(dtLink) * n(h.maxLinkCount)) +
        align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
        align4(sizeof(float) * 3 * n(h.detailVertCount)) + align4(4 * n(h.detailTriCount)) +
        align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
        align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    if (expected != size) return "its counts do not account for its size";
    // Detour steps from a tile's grid place to its neighbours' (x + 1, y - 1, ...).
    constexpr int kMostTilePlace = 1 << 24;
    if (h.x < -kMostTilePlace || h.x > kMostTilePlace || h.y < -kMostTilePlace || h.y > kMostTilePlace ||
        h.layer < 0 || h.layer > 255) {
        return "an impossible place in the tile grid";
    }
    // Detour ends its list of free links at the last one, so there is at least one.
    if (h.maxLinkCount < 1) return "no room for links";
    if (h.polyCount > maxPolys) return "more polygons than the mesh can name";
    // Ground polygons first, each with its detail mesh, then one polygon per off-mesh link.
    if (h.offMeshBase > h.polyCount || h.polyCount - h.offMeshBase != h.offMeshConCount ||
        h.detailMeshCount != h.offMeshBase) {
        return "its polygons, detail meshes and off-mesh links do not agree";
    }
    const float walkable[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb};
    if (!finite(walkable, 3) || !finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor))
        return "a number that is not finite or lies outside the world";
    for (int k = 0; k < 3; ++k) {
        // The tree's boxes are quantised to 16 bits over the tile's bounds.
        if (!(h.bmin[k] <= h.bmax[k]) || h.bvQuantFactor < 0.0f ||
            static_cast<double>(h.bvQuantFactor) * (static_cast<double>(h.bmax[k]) - h.bmin[k]) >= 65534.0) {
            return "impossible bounds";
        }
    }
    if (h.walkableClimb < 0.0f) return "impossible bounds";
    return {};
}

// Twice the signed area of the triangle a-b-c seen from above: positive when c lies on the
// inner side of the edge a-b of a polygon wound as Recast winds them.
double turn(const float* a, const float* b, const float* c) {
    return (static_cast<double>(c[0]) - a[0]) * (static_cast<double>(b[2]) - a[2]) -
           (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[2]) - a[2]);
}

// A door to the next tile (side 0: +x, 2: +z, 4: -x, 6: -z) is an edge Recast lays straight
// along the tile's border, both corners on one line across it, with the polygon on the tile's
// side of it. Detour joins such edges to the next tile's by position alone, and its ray walk
// ends only because two joined doors are parallel and face each other: a door askew to the
// border, crossed by a line running along the border, hands the walk back and forth between
// the two tiles for ever.
std::string doorProblem(const dtMeshHeader& h, const Layout& l, const dtPoly& p, int j) {
    const int side = p.neis[j] & 0xff;
    const int k = (side == 0 || side == 4) ? 0 : 2;  // the coordinate across the border
    const float border = side == 0 ? h.bmax[0] : side == 2 ? h.bmax[2] : side == 4 ? h.bmin[0] : h.bmin[2];
    const float* a = l.verts + 3 * p.verts[j];
    const float* b = l.verts + 3 * p.verts[(j + 1) % p.vertCount];
    if ((side & 1) != 0 || side > 6 || std::fabs(a[k] - border) > 1e-3f + 1e-6f * std::fabs(border) ||
        std::fabs(b[k] - border) > 1e-3f + 1e-6f * std::fabs(border)) {
        return "has a door off the tile's border";
    }
    if (a[k] != b[k]) return "has a door askew to the tile's border";
    for (int m = 0; m < p.vertCount; ++m) {
        const float c = l.verts[3 * p.verts[m] + k];
        if (m == j || m == (j + 1) % p.vertCount) continue;
        if (side < 4 ? !(c < a[k]) : !(c > a[k])) return "lies outside the tile past its door";
    }
    return {};
}

// A ground polygon is strictly convex, wound as Recast winds it, and each neighbour across an
// edge shares that edge and names this polygon back: Detour's walks over the mesh (a ray, a
// slide along the surface) step from polygon to polygon and only end because these hold.
// Every corner lies inside every edge it is not on: a test of turns alone lets a polygon that
// winds round twice (a five-pointed star) through.
std::string shapeProblem(const dtMeshHeader& h, const Layout& l, int i) {
    const dtPoly& p = l.polys[i];
    const int n = p.vertCount;
    const auto corner = [&](int j) { return l.verts + 3 * p.verts[j % n]; };
    for (int j = 0; j < n; ++j) {
        for (int m = 2; m < n; ++m) {
            if (!(turn(corner(j), corner(j + 1), corner(j + m)) > 0.0))
                return "polygon " + std::to_string(i) + " is not convex";
        }
    }
    for (int j = 0; j < n; ++j) {
        const unsigned short nei = p.neis[j];
        if (nei == 0) continue;
        if ((nei & DT_EXT_LINK) != 0) {
            if (std::string why = doorProblem(h, l, p, j); !why.empty())
                return "polygon " + std::to_string(i) + " " + why;
            continue;
        }
        const dtPoly& q = l.polys[nei - 1];
        bool back = false;
        for (int k = 0; k < q.vertCount && !back; ++k) {
            back = q.verts[k] == p.verts[(j + 1) % n] && q.verts[(k + 1) % q.vertCount] == p.verts[j] &&
                   q.neis[k] == i + 1;
        }
        if (!back || q.getType() != DT_POLYTYPE_GROUND || nei - 1 >= h.offMeshBase)
            return "polygon " + std::to_string(i) + " and its neighbour disagree on their edge";
    }
    return {};
}

std::string polygonProblem(const dtMeshHeader& h, const Layout& l) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = l.polys[i];
        const bool offMesh = i >= h.offMeshBase;
        const unsigned char type = p.getType();
        if (type != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return "polygon " + std::to_string(i) + " is of the wrong kind";
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return "polygon " + std::to_string(i) + " has a wrong number of corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return "polygon " + std::to_string(i) + " names a missing corner";
            const unsigned short nei = p.neis[j];
            if ((nei & DT_EXT_LINK) == 0 && nei != 0 && nei - 1 >= h.polyCount)
                return "polygon " + std::to_string(i) + " names a missing neighbour";
            // An off-mesh link joins the ground at its two ends only, never across an edge.
            if (offMesh && nei != 0) return "off-mesh polygon " + std::to_string(i) + " has a neighbour";
        }
    }
    // Now that every polygon's corners and neighbours are known to be inside the tile.
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPoly& p = l.polys[i];
        if (std::string why = shapeProblem(h, l, i); !why.empty()) return why;
        const dtPolyDetail& d = l.details[i];
        if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount)) {
            return "the detail mesh of polygon " + std::to_string(i) + " lies outside the tile";
        }
        // Detour's nearest-point search walks the detail mesh's outline: it needs triangles, and
        // an edge of them on the polygon's boundary.
        bool outlined = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = l.detailTris + (std::size_t{d.triBase} + t) * 4;
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= p.vertCount + d.vertCount)
                    return "the detail mesh of polygon " + std::to_string(i) + " names a missing corner";
                outlined = outlined || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!outlined) return "the detail mesh of polygon " + std::to_string(i) + " has no outline";
    }
    return {};
}

std::string treeAndLinkProblem(const dtMeshHeader& h, const Layout& l) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int index = l.tree[i].i;
        // A leaf names its polygon; an inner node says how many nodes to skip past it.
        const bool fine = index >= 0
                              ? index < h.polyCount
                              : index != INT32_MIN && -static_cast<std::int64_t>(index) <= h.bvNodeCount - i;
        if (!fine) return "its search tree points outside it";
        // The tree holds the ground alone: Detour takes what it finds there for ground, so it
        // would land a link's end on another link and join the two by an edge neither has.
        if (index >= h.offMeshBase) return "its search tree holds an off-mesh link";
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = l.offMesh[i];
        if (c.poly != h.offMeshBase + i)
            return "off-mesh link " + std::to_string(i) + " names the wrong polygon";
        if (!finite(c.pos, 6) || !std::isfinite(c.rad) || c.rad < 0.0f || (c.side != 0xff && c.side > 7))
            return "off-mesh link " + std::to_string(i) + " is malformed";
    }
    if (!finite(l.verts, 3 * h.vertCount) || !finite(l.detailVerts, 3 * h.detailVertCount))
        return "a corner that is not finite or lies outside the world";
    return {};
}

}  // namespace

std::string navTileProblem(const unsigned char* data, std::size_t size, int maxPolys) {
    if (size < sizeof(dtMeshHeader)) return "shorter than a tile header";
    dtMeshHeader h{};
    std::memcpy(&h, data, sizeof h);
    if (std::string why = headerProblem(h, size, maxPolys); !why.empty()) return why;
    const Layout l = layoutOf(data, h);
    if (std::string why = polygonProblem(h, l); !why.empty()) return why;
    return treeAndLinkProblem(h, l);
}

}  // namespace engine
