#include "platform/navigation/detail/nav_ray_walk.hpp"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

namespace {

// Whether the line, leaving its polygon at `t` over the edge a-b, goes through the part of
// that edge a link to the next tile covers (Detour links only the overlap of two tiles' edges).
bool throughPortal(const dtLink& link, const float* a, const float* b, const float* from, const float* to,
                   float t) {
    if (link.side == 0xff || (link.bmin == 0 && link.bmax == 255)) return true;
    // Doors on the x sides run along z, those on the z sides along x.
    const int k = (link.side == 0 || link.side == 4) ? 2 : (link.side == 2 || link.side == 6) ? 0 : -1;
    if (k < 0) return false;
    constexpr float kStep = 1.0f / 255.0f;
    float lo = a[k] + (b[k] - a[k]) * (static_cast<float>(link.bmin) * kStep);
    float hi = a[k] + (b[k] - a[k]) * (static_cast<float>(link.bmax) * kStep);
    if (lo > hi) dtSwap(lo, hi);
    const float at = from[k] + (to[k] - from[k]) * t;
    return at >= lo && at <= hi;
}

// The filter's own test (Detour keeps it out of its library's interface).
bool passes(const dtQueryFilter& filter, const dtPoly& poly) {
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

NavRayWalk walkRay(const dtNavMesh& mesh, const dtQueryFilter& filter, std::uint64_t start, const float* from,
                   const float* to, int mostSteps) {
    NavRayWalk out;
    auto ref = static_cast<dtPolyRef>(start);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (ref != start || dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return out;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (;;) {
        const int nv = poly->vertCount;
        for (int i = 0; i < nv; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
        float tmin = 0.0f;
        float tmax = 0.0f;
        int segMin = -1;
        int segMax = -1;
        if (!dtIntersectSegmentPoly2D(from, to, verts, nv, tmin, tmax, segMin, segMax)) {
            out.end = NavRayWalk::End::Lost;
            return out;
        }
        if (out.steps >= mostSteps) {
            out.end = NavRayWalk::End::Broken;
            return out;
        }
        ++out.steps;
        out.last = ref;
        if (tmax > out.t) out.t = tmax;
        if (segMax == -1) {  // `to` lies inside this polygon
            out.end = NavRayWalk::End::Reached;
            out.t = 1.0f;
            return out;
        }
        const float* a = &verts[segMax * 3];
        const float* b = &verts[((segMax + 1) % nv) * 3];

        dtPolyRef next = 0;
        const dtMeshTile* nextTile = nullptr;
        const dtPoly* nextPoly = nullptr;
        for (unsigned i = poly->firstLink; i != DT_NULL_LINK && next == 0; i = tile->links[i].next) {
            const dtLink& link = tile->links[i];
            if (static_cast<int>(link.edge) != segMax) continue;
            const dtMeshTile* linkTile = nullptr;
            const dtPoly* linkPoly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(link.ref, &linkTile, &linkPoly);
            if (linkPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            if (!passes(filter, *linkPoly)) continue;
            if (!throughPortal(link, a, b, from, to, tmax)) continue;
            next = link.ref;
            nextTile = linkTile;
            nextPoly = linkPoly;
        }
        if (next == 0) {
            // The wall's normal in the ground plane, pointing out of the polygon.
            out.end = NavRayWalk::End::Wall;
            out.normal[0] = b[2] - a[2];
            out.normal[2] = -(b[0] - a[0]);
            dtVnormalize(out.normal);
            return out;
        }
        ref = next;
        tile = nextTile;
        poly = nextPoly;
    }
}

}  // namespace engine
