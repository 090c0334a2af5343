#pragma once
// The matrices the desktop renderer draws with, built from the engine's conventions: Y up, +Z
// forward, +X right (a left-handed frame). OpenGL's eye space looks down -Z, so the view matrix
// ends by flipping Z; the picture keeps +X to the right and +Y up. Matrices are column-major, as
// OpenGL reads them.
#include <array>

#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/math/vector4.hpp"

namespace engine::desktop {

/// A 4 x 4 matrix, column-major: element (row r, column c) is m[c * 4 + r].
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 identity();
    static Mat4 translation(const Vector3& t);
    static Mat4 scale(const Vector3& s);
    static Mat4 rotation(const Quaternion& q);
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    Mat4 operator*(const Mat4& o) const;
    Vector4 operator*(const Vector4& v) const;
};

/// Object to world: translate, rotate, scale.
Mat4 modelMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
/// World to OpenGL eye space for a camera at `position` looking along `rotation` * +Z.
Mat4 viewMatrix(const Vector3& position, const Quaternion& rotation);
/// OpenGL perspective projection; the field of view is vertical, in degrees.
Mat4 perspectiveMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane);
/// OpenGL orthographic projection of a box `halfWidth` x `halfHeight` across, from near to far.
Mat4 orthographicMatrix(float halfWidth, float halfHeight, float nearPlane, float farPlane);
/// The inverse of a matrix (identity when it has none).
Mat4 inverse(const Mat4& m);

}  // namespace engine::desktop
