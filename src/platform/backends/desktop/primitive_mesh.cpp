/*
 * Generates the basic shapes as plain triangle lists around the origin, three vertices per
 * triangle, each with its own normal and no index buffer. The helpers append corners without
 * caring about their turning direction; buildPrimitive() picks the helper and then turns each
 * triangle to agree with its normal. The sizes are a contract: the cube is 1 wide, the sphere 1
 * across, capsule and cylinder 1 across and 2 tall along Y. shapeFit() in scene_view.cpp computes
 * its scales from them.
 */
#include "platform/backends/desktop/detail/primitive_mesh.hpp"

#include <cmath>
#include <utility>

#include "platform/math/vector3.hpp"

namespace engine::desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the axis of round shapes
// A sphere takes 12 rings of 24 segments with 6 vertices each, 1728 in all.
constexpr int kRings = 12;     // from pole to pole of a sphere

void push(std::vector<MeshVertex>& out, const Vector3& p, const Vector3& n) {
    out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

// Two triangles a b c, a c d with one normal.
void quad(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
          const Vector3& d, const Vector3& n) {
    push(out, a, n);
    push(out, b, n);
    push(out, c, n);
    push(out, a, n);
    push(out, c, n);
    push(out, d, n);
}

// Each axis serves as the normal of two faces while the other two, taken in rotation, span them.
// For Y the sides are Z and X.
void cube(std::vector<MeshVertex>& out) {
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        const Vector3 n = axes[a];
        const Vector3 u = axes[(a + 1) % 3];
        const Vector3 v = axes[(a + 2) % 3];
        for (const float side : {0.5f, -0.5f}) {
            const Vector3 c = n * side;
            quad(out, c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                 c - u * 0.5f + v * 0.5f, n * (side > 0 ? 1.0f : -1.0f));
        }
    }
}

// A point on a sphere of `radius`, by latitude (-pi/2..pi/2) and longitude.
Vector3 onSphere(float lat, float lon) {
    // Longitude 0 on the equator is +Z and a quarter turn leads to +X. The result has length 1, so
    // callers use it as the normal and multiply it by the radius for the position.
    return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

// A sphere of `radius` whose upper half is raised by `lift` and lower half lowered by it (a
// capsule when lift > 0).
void roundBody(std::vector<MeshVertex>& out, float radius, float lift) {
    for (int r = 0; r < kRings; ++r) {
        // Rings climb from the south pole in steps of 15 degrees; the first spans -90 to -75.
        const float lat0 = -kPi / 2 + kPi * static_cast<float>(r) / kRings;
        const float lat1 = -kPi / 2 + kPi * static_cast<float>(r + 1) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float lon0 = 2 * kPi * static_cast<float>(s) / kSegments;
            const float lon1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
            const Vector3 n[4] = {onSphere(lat0, lon0), onSphere(lat0, lon1), onSphere(lat1, lon1),
                                  onSphere(lat1, lon0)};
            Vector3 p[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = n[k] * radius;
                p[k].y += n[k].y >= 0 ? lift : -lift;
            }
            const int order[6] = {0, 1, 2, 0, 2, 3};
            // At the poles two corners of a ring's quad fall together, so one of its triangles has
            // practically no area.
            for (const int k : order) push(out, p[k], n[k]);
        }
    }
    // Without lift the halves already meet at the equator, and a middle band would have no height.
    if (lift <= 0) return;
    // The straight middle of a capsule.
    for (int s = 0; s < kSegments; ++s) {
        const float lon0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float lon1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        const Vector3 n0 = onSphere(0, lon0);
        const Vector3 n1 = onSphere(0, lon1);
        const Vector3 up{0, lift, 0};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        // The band reaches from -lift to +lift. With radius 0.5 and lift 0.5 that gives 1 of
        // straight side plus two caps of 0.5, a height of 2.
        const Vector3 p[4] = {n0 * radius - up, n1 * radius - up, n1 * radius + up, n0 * radius + up};
        const Vector3 nn[4] = {n0, n1, n1, n0};
        for (const int k : order) push(out, p[k], nn[k]);
    }
}

void cylinder(std::vector<MeshVertex>& out) {
    const float r = 0.5f;
    // Half the height: the sides run from -1 to +1.
    const float h = 1.0f;
    for (int s = 0; s < kSegments; ++s) {
        const float lon0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float lon1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        const Vector3 n0 = onSphere(0, lon0);
        const Vector3 n1 = onSphere(0, lon1);
        const Vector3 up{0, h, 0};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        const Vector3 p[4] = {n0 * r - up, n1 * r - up, n1 * r + up, n0 * r + up};
        const Vector3 nn[4] = {n0, n1, n1, n0};
        for (const int k : order) push(out, p[k], nn[k]);
        // One wedge of the top and of the bottom disc. They have their own vertices with vertical
        // normals, so shading breaks sharply at the rim instead of rounding it.
        for (const float side : {1.0f, -1.0f}) {
            push(out, {0, h * side, 0}, {0, side, 0});
            push(out, n0 * r + up * side, {0, side, 0});
            push(out, n1 * r + up * side, {0, side, 0});
        }
    }
}

}  // namespace

std::vector<MeshVertex> buildPrimitive(PrimitiveType shape) {
    std::vector<MeshVertex> out;
    switch (shape) {
        case PrimitiveType::Cube:
            cube(out);
            break;
        case PrimitiveType::Sphere:
            roundBody(out, 0.5f, 0.0f);
            break;
        case PrimitiveType::Capsule:
            roundBody(out, 0.5f, 0.5f);
            break;
        case PrimitiveType::Cylinder:
            cylinder(out);
            break;
        case PrimitiveType::Plane:
            // Ten units on a side, facing up.
            quad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case PrimitiveType::Quad:
            // Faces -Z.
            quad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
    }
    // One winding for every face: its corners turn so that their cross product is its normal,
    // which lets the renderer skip the faces turned away.
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        const Vector3 a{out[i].px, out[i].py, out[i].pz};
        const Vector3 b{out[i + 1].px, out[i + 1].py, out[i + 1].pz};
        const Vector3 c{out[i + 2].px, out[i + 2].py, out[i + 2].pz};
        // The first corner's normal is enough: on round shapes the three differ only slightly.
        const Vector3 n{out[i].nx, out[i].ny, out[i].nz};
        // The Quad's first triangle has the cross product (0, 0, 1) against the normal (0, 0, -1),
        // so two corners are swapped; the Plane's first gives (0, 100, 0) and stays. Whole
        // vertices change places, so each normal stays with its position.
        if (Vector3::dot(Vector3::cross(b - a, c - a), n) < 0.0f) std::swap(out[i + 1], out[i + 2]);
    }
    return out;
}

}  // namespace engine::desktop
