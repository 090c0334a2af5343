/*
 * Gathers triangles into flat arrays that share one numbering: coordinates, vertex indices and an
 * area per triangle. The box and quad helpers only make corners and indices and hand them to
 * addMesh, which checks a whole mesh before appending, so a rejected mesh leaves the arrays
 * untouched. Nothing is returned on rejection: the message waits in error_, and later good meshes
 * are still added.
 */
#include "platform/navigation/nav_mesh_source.hpp"

#include <array>
#include <cmath>

namespace engine {

namespace NavAreas {
namespace {
// The position in the list is the area number, so the order must follow the constants kWalkable to
// kWater.
constexpr std::array<std::string_view, 4> kNames = {"Walkable", "Not Walkable", "Jump", "Water"};
}

// The match is exact: "water" gives -1, and so does "Area 7", which nameOf makes for an unnamed
// area.
int fromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string nameOf(int area) {
    if (area >= 0 && area < static_cast<int>(kNames.size()))
        return std::string(kNames[static_cast<std::size_t>(area)]);
    return "Area " + std::to_string(area);
}
}  // namespace NavAreas

namespace {
bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void NavMeshSource::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

void NavMeshSource::addMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area) {
    // Counted before the checks, so a rejected mesh also takes a number and the messages count add
    // calls from 0.
    const int mesh = meshCount_++;
    const std::string where = "navigation source mesh " + std::to_string(mesh) + ": ";
    if (area < 0 || area >= NavAreas::kCount) {
        fail(where + "area " + std::to_string(area) + " is not 0.." + std::to_string(NavAreas::kCount - 1));
        return;
    }
    if (indices.size() % 3 != 0) {
        fail(where + std::to_string(indices.size()) + " indices is not a whole number of triangles");
        return;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!finite(vertices[i])) {
            fail(where + "vertex " + std::to_string(i) + " is not a finite number");
            return;
        }
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || indices[i] >= static_cast<int>(vertices.size())) {
            fail(where + "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                 ") is out of range of " + std::to_string(vertices.size()) + " vertices");
            return;
        }
    }
    // Indices of the new mesh start at 0; with 8 vertices already stored, its index 2 becomes 10.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : vertices) {
        vertices_.push_back(v.x);
        vertices_.push_back(v.y);
        vertices_.push_back(v.z);
    }
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        triangles_.push_back(base + indices[t]);
        triangles_.push_back(base + indices[t + 1]);
        triangles_.push_back(base + indices[t + 2]);
        areas_.push_back(area);
    }
}

std::vector<Vector3> NavMeshSource::boxCorners(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    v.reserve(8);
    for (int i = 0; i < 8; ++i) {
        // For example i = 5 (binary 101) gives the corner at +x, -y, +z.
        v.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    return v;
}

const std::vector<int>& NavMeshSource::boxIndices() {
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    static const std::vector<int> kIndices = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    return kIndices;
}

void NavMeshSource::addBox(const Vector3& center, const Vector3& size, int area, const Quaternion& rotation) {
    // Built around the origin first, so that the rotation turns the box about its own centre.
    std::vector<Vector3> v = boxCorners(Vector3::zero(), size);
    for (Vector3& p : v) p = center + rotation * p;
    addMesh(v, boxIndices(), area);
}

void NavMeshSource::addQuad(const Vector3& center, float sizeX, float sizeZ, int area) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    const std::vector<Vector3> v = {center + Vector3{-hx, 0, -hz}, center + Vector3{hx, 0, -hz},
                                    center + Vector3{hx, 0, hz}, center + Vector3{-hx, 0, hz}};
    // This order makes both triangles face up; 0, 1, 2 would face down.
    addMesh(v, {0, 3, 2, 0, 2, 1}, area);
}

}  // namespace engine
