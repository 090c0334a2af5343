/*
 * Turns scene shapes into world-space triangles: collect asks the world for its geometry
 * components, and each enabled one appends its box or mesh to one shared source.
 */
#include "platform/navigation/nav_mesh_geometry.hpp"

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace engine {

void NavMeshGeometry::appendTo(NavMeshSource& source) const {
    const Transform& t = transform();
    if (shape == Shape::Box) {
        // Corners are placed one by one, so a turned object gives a turned box, not a
        // world-aligned one.
        std::vector<Vector3> corners = NavMeshSource::boxCorners(center, size);
        for (Vector3& c : corners) c = t.transformPoint(c);
        source.addMesh(corners, NavMeshSource::boxIndices(), area);
        return;
    }
    std::vector<Vector3> placed = vertices;
    for (Vector3& v : placed) v = t.transformPoint(v);
    source.addMesh(placed, indices, area);
}

NavMeshSource NavMeshGeometry::collect(World& world) {
    NavMeshSource source;
    for (NavMeshGeometry* g : world.findObjectsOfType<NavMeshGeometry>()) {
        if (g->enabled()) g->appendTo(source);
    }
    return source;
}

}  // namespace engine
