#pragma once
// The sun's shadow map for one frame: where its orthographic camera looks and how far the faces
// that read it lean off their own depth.
//
// The box covers the ground ahead of the camera. Its projection is shifted so that the world's
// origin falls on a texel corner: the sun never turns while a frame is drawn, so every point of
// the world then keeps its place inside its texel however the camera moves, and shadow edges
// hold still instead of crawling.
//
// Two biases keep large lit faces from shadowing themselves (acne) where the map's texels
// are stretched over them: the point read from the map moves off the face along its normal,
// further the more the face turns from the sun (normal offset), and its depth is compared a
// little nearer to the sun, more on slopes the light grazes (slope-scaled bias). Both are sized
// in texels, so a smaller map leans further.
#include "platform/backends/desktop/detail/render_math.hpp"
#include "platform/math/vector3.hpp"

namespace engine::desktop {

/// The sun's shadow camera and biases of one frame.
struct SunShadow {
    /// World to the map's clip space (x, y and depth in -1..1).
    Mat4 viewProjection = Mat4::identity();
    /// The side of one texel on the ground, in metres.
    float texelMetres = 0.0f;
    /// Metres the read point moves along the face's normal on a face the sun grazes.
    float normalOffset = 0.0f;
    /// Depth (0..1 of the map's range) taken off every face, and per unit of the face's slope
    /// to the light (its tangent), which is capped at `kMaxSlope`.
    float depthBias = 0.0f;
    float slopeBias = 0.0f;

    static constexpr float kMaxSlope = 8.0f;
    /// The map's depth range, metres from its near plane to its far plane.
    static constexpr float kNear = 1.0f, kFar = 500.0f;

    /// The shadow of the ground ahead of a camera, `halfSize` metres each way, on a map of
    /// `mapSize` texels a side (0 or less: no snapping, no biases).
    static SunShadow around(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& toSun,
                            float halfSize, int mapSize);

    /// Where a world point falls in the map, in texels from its corner (x, y) and map depth (z).
    Vector3 texelOf(const Vector3& world, int mapSize) const;
};

}  // namespace engine::desktop
