// The sun's shadow camera: world points keep their place inside their texel however the camera
// moves (edges do not crawl), the box stays on the ground ahead, and the biases follow the map.
#include "platform/backends/desktop/detail/sun_shadow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::desktop;

namespace {

constexpr float kHalf = 70.0f;

float fraction(float texels) {
    return texels - std::floor(texels);
}

// The distance between two sub-texel places, on the circle (0.999 and 0.001 are close).
float apart(float a, float b) {
    const float d = std::fabs(fraction(a) - fraction(b));
    return std::min(d, 1.0f - d);
}

struct Sun {
    const char* name;
    Vector3 toSun;
};

TEST(SunShadow, WorldPointsKeepTheirPlaceInTheirTexelAsTheCameraMoves) {
    const std::vector<Sun> suns = {{"noon-slanted", Vector3{0.35f, 0.85f, 0.4f}.normalized()},
                                   {"low-evening", Vector3{-0.8f, 0.3f, 0.2f}.normalized()},
                                   {"overhead", Vector3{0.0f, 1.0f, 0.0f}}};
    const std::vector<Vector3> cameras = {{0.0f, 2.0f, 0.0f},
                                          {0.037f, 2.0f, 0.0f},
                                          {0.0f, 2.5f, 0.091f},
                                          {13.71f, 3.0f, -4.29f},
                                          {-250.3f, 1.8f, 97.06f}};
    const std::vector<Vector3> points = {{3.3f, 0.0f, 17.7f}, {-6.1f, 4.0f, 30.25f}, {10.0f, 0.2f, 41.9f}};
    for (const int size : {768, 1024}) {
        for (const Sun& sun : suns) {
            const SunShadow first = SunShadow::around(cameras[0], {0, 0, 1}, sun.toSun, kHalf, size);
            for (const Vector3& camera : cameras) {
                const SunShadow moved =
                    SunShadow::around(camera, {0.2f, -0.1f, 1.0f}, sun.toSun, kHalf, size);
                for (const Vector3& p : points) {
                    const Vector3 a = first.texelOf(p, size), b = moved.texelOf(p, size);
                    const std::string where = std::string(sun.name) + " map " + std::to_string(size) +
                                              " camera " + std::to_string(camera.x) + "," +
                                              std::to_string(camera.z);
                    EXPECT_LT(apart(a.x, b.x), 0.02f) << where;
                    EXPECT_LT(apart(a.y, b.y), 0.02f) << where;
                }
            }
        }
    }
}

TEST(SunShadow, TheBoxCoversTheGroundAheadOfTheCamera) {
    const Vector3 camera{40.0f, 3.0f, -20.0f};
    const Vector3 forward = Vector3{1.0f, -0.3f, 1.0f}.normalized();
    const SunShadow s =
        SunShadow::around(camera, forward, Vector3{0.35f, 0.85f, 0.4f}.normalized(), kHalf, 1024);
    Vector3 ahead{forward.x, 0.0f, forward.z};
    ahead = ahead.normalized();
    // The middle of the map lies 0.55 of the box ahead, on the ground (within a texel of
    // snapping), and the ground under the camera is well inside the map.
    const Vector3 middle = s.texelOf(Vector3{camera.x, 0.0f, camera.z} + ahead * (kHalf * 0.55f), 1024);
    EXPECT_NEAR(middle.x, 512.0f, 1.0f);
    EXPECT_NEAR(middle.y, 512.0f, 1.0f);
    const Vector3 under = s.texelOf({camera.x, 0.0f, camera.z}, 1024);
    for (const float t : {under.x, under.y}) {
        EXPECT_GT(t, 64.0f);
        EXPECT_LT(t, 960.0f);
    }
    EXPECT_GT(under.z, 0.0f);
    EXPECT_LT(under.z, 1.0f);
    // A camera looking straight down still gets a box (the ground about it), never NaNs.
    const SunShadow down = SunShadow::around(camera, {0, -1, 0}, {0, 1, 0}, kHalf, 1024);
    const Vector3 below = down.texelOf({camera.x, 0.0f, camera.z}, 1024);
    EXPECT_TRUE(std::isfinite(below.x) && std::isfinite(below.y) && std::isfinite(below.z));
}

TEST(SunShadow, TheBiasesAreSizedInTexelsOfTheMap) {
    const Vector3 sun = Vector3{0.35f, 0.85f, 0.4f}.normalized();
    const SunShadow fine = SunShadow::around({}, {0, 0, 1}, sun, kHalf, 1024);
    const SunShadow coarse = SunShadow::around({}, {0, 0, 1}, sun, kHalf, 768);
    EXPECT_NEAR(fine.texelMetres, 140.0f / 1024.0f, 1e-5f);
    EXPECT_GT(coarse.normalOffset, fine.normalOffset);
    EXPECT_GT(coarse.slopeBias, fine.slopeBias);
    // Off the face by more than the filter's reach, yet far less than a person is wide, so
    // shadows still meet the feet of what casts them.
    EXPECT_GT(fine.normalOffset, fine.texelMetres);
    EXPECT_LT(coarse.normalOffset, 0.3f);
    const SunShadow none = SunShadow::around({}, {0, 0, 1}, sun, kHalf, 0);
    EXPECT_EQ(none.normalOffset, 0.0f);
    EXPECT_EQ(none.depthBias, 0.0f);
}

}  // namespace
