#pragma once
// Marks a scene object's static shape as navigation geometry: a box or a triangle mesh in the
// object's local space, with the area it counts as. NavMesh::bake(world) gathers every active
// one; objects that move after the bake are not followed.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/navigation/nav_mesh_source.hpp"

namespace engine {

class World;

class NavMeshGeometry final : public Behaviour {
public:
    enum class Shape { Box, Mesh };

    Shape shape = Shape::Box;
    int area = NavAreas::kWalkable;
    Vector3 center;                 ///< box centre, local
    Vector3 size = Vector3::one();  ///< box size, local
    std::vector<Vector3> vertices;  ///< mesh vertices, local
    std::vector<int> indices;       ///< mesh triangles (see NavMeshSource::addMesh)

    /// Adds this shape, placed by the object's transform, to `source`.
    void appendTo(NavMeshSource& source) const;
    /// A source holding every enabled geometry on an active object of the loaded scenes.
    static NavMeshSource collect(World& world);
};

}  // namespace engine
