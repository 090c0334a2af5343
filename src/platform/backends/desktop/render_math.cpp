/*
 * Supplies the matrices that take a point from an object through the world and the camera to
 * OpenGL clip space. Vectors are columns, so in a product the right-hand matrix acts first, and
 * elements are addressed as (row, column). The view matrix turns the camera's forward +Z into -Z,
 * which both projections expect, so they belong together.
 */
#include "platform/backends/desktop/detail/render_math.hpp"

#include <cmath>
#include <utility>

namespace engine::desktop {

// Only the diagonal is written, so this relies on a new Mat4 starting as zeros, as the projections
// below do.
Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1.0f;
    return r;
}

// The offset sits in the last column: it moves points, whose w is 1, and leaves directions with w
// 0 alone.
Mat4 Mat4::translation(const Vector3& t) {
    Mat4 r = identity();
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(const Vector3& s) {
    Mat4 r = identity();
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotation(const Quaternion& q) {
    // The columns are the rotated axes, so the matrix agrees with Quaternion * Vector3 by
    // construction whatever the quaternion's internal convention.
    Mat4 r = identity();
    const Vector3 axes[3] = {q * Vector3{1, 0, 0}, q * Vector3{0, 1, 0}, q * Vector3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vector4 Mat4::operator*(const Vector4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

// Scales first, then turns, then moves. With scale 2, no turn and position (5, 0, 0) the point (1,
// 0, 0) lands at (7, 0, 0).
Mat4 modelMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return Mat4::translation(position) * Mat4::rotation(rotation) * Mat4::scale(scale);
}

// Undoes the camera's placement directly, moving back first and then turning back, without a
// general inverse.
Mat4 viewMatrix(const Vector3& position, const Quaternion& rotation) {
    const Mat4 toCamera = Mat4::rotation(rotation.inverse()) * Mat4::translation(position * -1.0f);
    // A point 5 ahead of the camera goes from z 5 to z -5. The flip also reverses the turning
    // direction of triangles as seen on screen.
    return Mat4::scale({1, 1, -1}) * toCamera;
}

// The angle is the full vertical one: 90 degrees gives f = 1 / tan(45) = 1. Aspect must not be
// zero and the planes must differ.
Mat4 perspectiveMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Makes w the distance ahead. With planes at 1 and 3, z -1 gives -1 / 1 = -1 and z -3 gives 3
    // / 3 = 1, the ends of the depth range.
    r.at(3, 2) = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis with w left at 1, so size does not change with distance. None
// of the extents may be zero.
Mat4 orthographicMatrix(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Mat4 r;
    r.at(0, 0) = 1.0f / halfWidth;
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = -2.0f / (farPlane - nearPlane);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(3, 3) = 1.0f;
    return r;
}

Mat4 inverse(const Mat4& m) {
    // Gauss-Jordan elimination with partial pivoting on [m | I].
    float a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m.at(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }
    for (int c = 0; c < 4; ++c) {
        // The largest value left in the column becomes the divisor, which keeps rounding errors
        // small.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // A matrix without an inverse, such as one with a scale of 0 on an axis, yields the
        // identity and no error.
        if (std::fabs(a[pivot][c]) < 1e-12f) return Mat4::identity();
        for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop overwrites a[r][c] in the row it is clearing.
            const float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    // The left half is now the identity, so the right half holds the inverse.
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
}

}  // namespace engine::desktop
