/*
 * Cuts a triangle source into a grid of square tiles and turns one tile at a time into Detour tile
 * data by way of Recast. The constructor does the work the tiles share: it measures the bounds,
 * sizes the grid, and gives each triangle a Recast area and a ground-plane rectangle. It accepts
 * unusable settings without complaint, so checkSettings() has to pass before build() is called.
 * build() then picks the triangles near its tile by those rectangles and takes them through
 * voxels, regions, contours and polygons, keeping its working data local to the call.
 */
#include "platform/navigation/detail/nav_tile_builder.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr int kVertsPerPoly = DT_VERTS_PER_POLYGON;

// Recast keeps area 0 for "not walkable", so our area n travels as n + 1 through the build.
unsigned char recastAreaOf(int area) {
    // Areas 0..15 become 1..16, which fit the six bits a Recast span has for its area: ground
    // travels as 1, water as 4. build() takes the 1 off again before the tile is written.
    return static_cast<unsigned char>(area + 1);
}

// Recast objects come from rcAlloc functions and must go back through the matching rcFree
// function, not delete. Held this way, they are also released on the early returns of build().
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

}  // namespace

NavTileBuilder::NavTileBuilder(const NavMeshSource& source, const NavMeshBuildSettings& settings)
    : source_(source), settings_(settings) {
    const auto& verts = source.vertices();
    const auto& tris = source.triangles();
    const int vertexCount = static_cast<int>(verts.size() / 3);
    // rcCalcBounds reads the first vertex before it looks at the count, so an empty source must
    // not reach it.
    if (vertexCount > 0) rcCalcBounds(verts.data(), vertexCount, bmin_, bmax_);
    // A little headroom above the highest surface so agents standing on it have a span.
    bmax_[1] += settings.agentHeight;
    // A tile is a whole number of cells, so neighbouring tiles meet exactly on a cell edge
    // (Detour links tiles only where their polygons touch the shared boundary).
    const float cells = settings.cellSize > 0.0f ? settings.tileSize / settings.cellSize : 0.0f;
    // The range is tested before the conversion because a NaN or huge float has no defined int
    // value. A 48 m tile of 0.25 m cells gives 192; unusable settings give 0.
    tileCells_ =
        std::isfinite(cells) && cells > 0.0f && cells < 1e6f ? static_cast<int>(std::lround(cells)) : 0;
    // Taken from the rounded cell count, not from tileSize: 10 m tiles of 0.3 m cells become 33
    // cells, so 9.9 m. Tile positions must use this value or gaps would open between tiles.
    tileWorld_ = static_cast<float>(tileCells_) * settings.cellSize;
    if (tileWorld_ > 0.0f && std::isfinite(tileWorld_)) {
        // Rounded up so the last, partly filled tile is counted: 100 m in 48 m tiles needs 3. The
        // minimum of 1 keeps a source with no extent along an axis from getting no tiles.
        tilesX_ = std::max(1, static_cast<int>(std::ceil((bmax_[0] - bmin_[0]) / tileWorld_)));
        tilesZ_ = std::max(1, static_cast<int>(std::ceil((bmax_[2] - bmin_[2]) / tileWorld_)));
    }

    const float walkableCos = std::cos(settings.agentSlope / 180.0f * 3.14159265f);
    const int triCount = source.triangleCount();
    triangleAreas_.resize(static_cast<std::size_t>(triCount));
    triangleBounds_.resize(static_cast<std::size_t>(triCount) * 4);
    for (int t = 0; t < triCount; ++t) {
        const float* a = &verts[static_cast<std::size_t>(tris[static_cast<std::size_t>(t) * 3]) * 3];
        const float* b = &verts[static_cast<std::size_t>(tris[static_cast<std::size_t>(t) * 3 + 1]) * 3];
        const float* c = &verts[static_cast<std::size_t>(tris[static_cast<std::size_t>(t) * 3 + 2]) * 3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const int area = source.areas()[static_cast<std::size_t>(t)];
        // For a normal, y over length is the cosine of the slope, so 45 degrees asks for at least
        // about 0.707. Floors wound to face down have a negative y and fail. Testing the length
        // first keeps triangles without area out of the division.
        const bool walkable = area != NavAreas::kNotWalkable && len > 0.0f && n[1] / len >= walkableCos;
        // Steep and not-walkable triangles are still rasterized: they are the obstacles.
        triangleAreas_[static_cast<std::size_t>(t)] = walkable ? recastAreaOf(area) : RC_NULL_AREA;
        // Lowest x, lowest z, highest x, highest z; build() relies on this order.
        float* bounds = &triangleBounds_[static_cast<std::size_t>(t) * 4];
        bounds[0] = std::min({a[0], b[0], c[0]});
        bounds[1] = std::min({a[2], b[2], c[2]});
        bounds[2] = std::max({a[0], b[0], c[0]});
        bounds[3] = std::max({a[2], b[2], c[2]});
    }
}

// Returns the first problem found, or an empty string. The comparisons are arranged so that NaN
// fails them too.
std::string NavTileBuilder::checkSettings() const {
    const NavMeshBuildSettings& s = settings_;
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.agentRadius)) return "agent radius must be above 0";
    if (!positive(s.agentHeight)) return "agent height must be above 0";
    if (!(std::isfinite(s.agentClimb) && s.agentClimb >= 0.0f)) return "agent climb must be 0 or more";
    if (!(std::isfinite(s.agentSlope) && s.agentSlope > 0.0f && s.agentSlope < 90.0f))
        return "agent slope must lie between 0 and 90 degrees";
    if (!positive(s.cellSize)) return "cell size must be above 0";
    if (!positive(s.cellHeight)) return "cell height must be above 0";
    if (!positive(s.tileSize)) return "tile size must be above 0";
    const float cellsPerTile = s.tileSize / s.cellSize;
    // With 0.25 m cells this allows tiles from 4 m to 256 m.
    if (cellsPerTile < 16.0f || cellsPerTile > 1024.0f)
        return "tile size must be 16 to 1024 cells (tile " + std::to_string(s.tileSize) + " m, cell " +
               std::to_string(s.cellSize) + " m)";
    return {};
}

// True with empty data means the tile has nothing to walk on, which is not an error; false comes
// with a message in `error`. The tile numbers count from the low x and z corner of the source's
// bounds.
bool NavTileBuilder::build(int tx, int tz, NavTileData& out, std::string& error) {
    out = {};
    const NavMeshBuildSettings& s = settings_;
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Each rounding goes against the agent: height and radius up, climb down, so the mesh does not
    // promise room or steps beyond the settings. The defaults give 10 cells of height, 2 of climb
    // and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Square metres become cell counts: 4 m² at 0.25 m cells is 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = tileCells_;
    cfg.borderSize = cfg.walkableRadius + 3;  // so tiles agree along their shared edges
    // With the defaults the border is 5 cells, so the field is 192 + 2 * 5 = 202 cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;

    const float tileMin[2] = {bmin_[0] + static_cast<float>(tx) * tileWorld_,
                              bmin_[2] + static_cast<float>(tz) * tileWorld_};
    cfg.bmin[0] = tileMin[0] - static_cast<float>(cfg.borderSize) * cfg.cs;
    // Recast rounds surface heights up to the next cell; starting the field just under a cell
    // below the lowest surface keeps flat ground at whole heights where it really is.
    cfg.bmin[1] = bmin_[1] - cfg.ch * 0.99f;
    cfg.bmin[2] = tileMin[1] - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = tileMin[0] + static_cast<float>(cfg.tileSize + cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = tileMin[1] + static_cast<float>(cfg.tileSize + cfg.borderSize) * cfg.cs;

    // The triangles that touch this tile and its border.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const auto& all = source_.triangles();
    for (int t = 0; t < source_.triangleCount(); ++t) {
        const float* b = &triangleBounds_[static_cast<std::size_t>(t) * 4];
        // Height plays no part here. A triangle that spans several tiles is taken into each of
        // them, and one that only touches the edge is kept.
        if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), all.begin() + t * 3, all.begin() + t * 3 + 3);
        areas.push_back(triangleAreas_[static_cast<std::size_t>(t)]);
    }
    if (tris.empty()) return true;

    const std::string where = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): ";
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = where + "could not create the height field";
        return false;
    }
    const auto& verts = source_.vertices();
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        error = where + "could not rasterize the triangles";
        return false;
    }
    // The order matters. The first filter opens low steps such as kerbs, up to the climb above
    // walkable ground; the ledge filter must come after it, or its results would be overridden.
    // The last one closes spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = where + "could not build the compact height field";
        return false;
    }
    // The compact field replaces the solid one from here on, so its memory is freed before the
    // later stages allocate theirs.
    solid.reset();
    // Erosion comes first, pulling the walkable area back by the agent's radius so that queries
    // can treat the agent as a point. The regions are then grown from the distance field. Small
    // regions that reach the tile border are kept, since they may continue in the next tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = where + "could not build the regions";
        return false;
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = where + "could not build the contours";
        return false;
    }
    if (contours->nconts == 0) return true;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = where + "could not build the polygons";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = where + "could not build the detail mesh";
        return false;
    }
    if (mesh->npolys == 0) return true;
    // Detour indexes vertices with 16 bits and reserves 0xffff.
    if (mesh->nverts >= 0xffff) {
        error = where + "has too many vertices; use smaller tiles";
        return false;
    }

    // Back to our area numbers; the flags carry the area bit that query masks test.
    std::vector<unsigned short> flags(static_cast<std::size_t>(mesh->npolys));
    for (int i = 0; i < mesh->npolys; ++i) {
        // Water comes back from 4 to 3 and gets flag 1 << 3 = 8. The sixteen areas exactly fill
        // the 16-bit flags.
        const int area = mesh->areas[i] == RC_NULL_AREA ? 0 : mesh->areas[i] - 1;
        mesh->areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(NavAreas::maskOf(area));
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it is z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so neighbouring tiles meet instead of
    // overlapping.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Detour allocates the block with dtAlloc, so it has to be released with dtFree.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = where + "could not create the Detour tile data";
        return false;
    }
    out.polygons = mesh->npolys;
    return true;
}

}  // namespace engine
