#include "platform/backends/desktop/detail/sun_shadow.hpp"

#include <cmath>

#include "platform/math/quaternion.hpp"

namespace engine::desktop {

SunShadow SunShadow::around(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& toSun,
                            float halfSize, int mapSize) {
    Vector3 ahead = cameraForward;
    ahead.y = 0.0f;
    ahead = ahead.magnitude() > 1e-3f ? ahead.normalized() : Vector3::forward();
    Vector3 centre = cameraPosition + ahead * (halfSize * 0.55f);
    centre.y = 0.0f;
    const Vector3 eye = centre + toSun * 250.0f;
    // Looking straight down the sun's ray, "up" would be undefined: take the world's forward.
    const Vector3 up = std::fabs(toSun.normalized().y) > 0.999f ? Vector3::forward() : Vector3::up();
    const Mat4 v = viewMatrix(eye, Quaternion::lookRotation(toSun * -1.0f, up));
    SunShadow s;
    s.viewProjection = orthographicMatrix(halfSize, halfSize, kNear, kFar) * v;
    if (mapSize <= 0) return s;
    // The origin onto a texel corner: an orthographic projection moves every point by the same
    // amount, so the whole world is then on the same sub-texel grid every frame.
    const float texelsPerUnit = static_cast<float>(mapSize) * 0.5f;
    const float ox = s.viewProjection.at(0, 3) * texelsPerUnit,
                oy = s.viewProjection.at(1, 3) * texelsPerUnit;
    s.viewProjection.at(0, 3) += (std::round(ox) - ox) / texelsPerUnit;
    s.viewProjection.at(1, 3) += (std::round(oy) - oy) / texelsPerUnit;
    s.texelMetres = 2.0f * halfSize / static_cast<float>(mapSize);
    // The filter reads up to a texel and a half either side, so the read point leaves the face
    // by about that much where the light grazes it; the depth biases cover the rest.
    s.normalOffset = 1.5f * s.texelMetres;
    s.depthBias = 0.3f * s.texelMetres / (kFar - kNear);
    s.slopeBias = 0.7f * s.texelMetres / (kFar - kNear);
    return s;
}

Vector3 SunShadow::texelOf(const Vector3& world, int mapSize) const {
    const Vector4 p = viewProjection * Vector4{world.x, world.y, world.z, 1.0f};
    const float half = static_cast<float>(mapSize) * 0.5f;
    return {(p.x * 0.5f + 0.5f) * 2.0f * half, (p.y * 0.5f + 0.5f) * 2.0f * half, p.z * 0.5f + 0.5f};
}

}  // namespace engine::desktop
