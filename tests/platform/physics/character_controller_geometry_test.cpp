/*
 * Checks the distance and sweep functions for capsules against values worked out by hand. One
 * table measures a capsule against a box, a plain test covers spheres and other capsules, and a
 * second table moves a capsule towards a box and expects the fraction of the motion at which it
 * first touches. The sweep works through a gap function built on the same box distance, so an
 * error in the box table can also show up in the sweep table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/detail/character_controller_geometry.hpp"
#include "support/case_name.hpp"

using engine::Quaternion;
using engine::Vector3;
using namespace engine::detail;

namespace {

// An upright capsule axis: 1 m of segment centred at `c` (a 1.8 m capsule of radius 0.4).
Segment upright(Vector3 c) {
    return {c - Vector3{0, 0.5f, 0}, c + Vector3{0, 0.5f, 0}};
}

// One capsule and box placement. boxYaw is in degrees, half holds half extents, and gap runs from
// surface to surface, negative when they overlap. The normal must have unit length and point from
// the box to the capsule.
struct GapCase {
    const char* name;
    Vector3 capsule;
    Vector3 boxCentre;
    float boxYaw;
    Vector3 half;
    float gap;
    Vector3 normal;
};

class CapsuleBoxGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(CapsuleBoxGap, IsTheSurfaceDistanceWithTheOutwardNormal) {
    const GapCase& c = GetParam();
    const Gap g =
        capsuleToBox(upright(c.capsule), 0.4f, c.boxCentre, Quaternion::euler(0, c.boxYaw, 0), c.half);
    EXPECT_NEAR(g.distance, c.gap, 1e-4f);
    // For unit vectors the dot product is the cosine of the angle between them, so this tolerance
    // allows about 0.8 degrees of error.
    EXPECT_NEAR(Vector3::dot(g.normal, c.normal), 1.0f, 1e-4f);
}

// The gaps start from the axis segment, which reaches 0.5 above and below the centre. AboveAFace
// gives 2.0 - 0.5 - 0.5 - 0.4 = 0.6. The box turned by 45 degrees shows an edge at 1.414, leaving
// 2 - 1.414 - 0.4 = 0.186. With the axis inside the box, the way out is 0.2 to the nearest face
// plus the radius of 0.4, hence -0.6. The huge ground checks that a 0.01 gap survives large
// coordinates.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleBoxGap,
    ::testing::Values(
        GapCase{"AboveAFace", {0, 2.0f, 0}, {0, 0, 0}, 0, {1, 0.5f, 1}, 2.0f - 0.5f - 0.5f - 0.4f, {0, 1, 0}},
        GapCase{"BesideAFace", {2, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, 0.6f, {1, 0, 0}},
        GapCase{"OffAVerticalEdge",
                {2, 0, 2},
                {0, 0, 0},
                0,
                {1, 1, 1},
                std::sqrt(2.0f) - 0.4f,
                Vector3{1, 0, 1}.normalized()},
        GapCase{"OffAnEdgeOfATurnedBox",
                {2, 0, 0},
                {0, 0, 0},
                45,
                {1, 1, 1},
                2.0f - std::sqrt(2.0f) - 0.4f,
                {1, 0, 0}},
        GapCase{"OverAnUpperEdge",
                {1.5f, 2.0f, 0},
                {0, 0, 0},
                0,
                {1, 1, 1},
                std::sqrt(0.25f + 0.25f) - 0.4f,
                Vector3{1, 1, 0}.normalized()},
        GapCase{"TouchingAFace", {1.4f, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, 0.0f, {1, 0, 0}},
        GapCase{"SunkIntoAFace", {1.2f, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, -0.2f, {1, 0, 0}},
        GapCase{"AxisInsideLeavesByTheNearestFace",
                {0, 0, 0.8f},
                {0, 0, 0},
                0,
                {2, 2, 1},
                -(0.2f + 0.4f),
                {0, 0, 1}},
        GapCase{"OnAHugeGround", {300, 0.91f, -250}, {0, -0.5f, 0}, 0, {1000, 0.5f, 1000}, 0.01f, {0, 1, 0}}),
    testing_support::caseName<GapCase>);

TEST(CapsuleGaps, SphereAndCapsuleDistances) {
    const Gap s = capsuleToSphere(upright({0, 0, 0}), 0.4f, {0, 3, 0}, 1.0f);
    // The centres are 3 apart; 0.5 is the half segment and 1.4 the sum of both radii, which leaves
    // 1.1.
    EXPECT_NEAR(s.distance, 3.0f - 0.5f - 1.4f, 1e-5f);
    EXPECT_NEAR(s.normal.y, -1.0f, 1e-5f) << "from the sphere towards the capsule";
    // The height offset of 0.3 changes nothing, because the two segments still overlap in height:
    // 2 - 0.4 - 0.4 = 1.2.
    const Gap side = capsuleToCapsule(upright({0, 0, 0}), 0.4f, upright({2, 0.3f, 0}), 0.4f);
    EXPECT_NEAR(side.distance, 1.2f, 1e-5f);
    // Here the nearest points lie inside both segments, not at their ends: the axes pass 1 apart,
    // less 0.4 and 0.1.
    const Gap crossing =
        capsuleToCapsule(upright({0, 0, 0}), 0.4f, Segment{{-5, 0.2f, 1}, {5, 0.2f, 1}}, 0.1f);
    EXPECT_NEAR(crossing.distance, 0.5f, 1e-5f);
    EXPECT_NEAR(crossing.normal.z, -1.0f, 1e-5f);
}

// One sweep. fraction is the share of motion covered before contact and is compared only for a hit
// that starts clear of the box.
struct SweepCase {
    const char* name;
    Vector3 start;
    Vector3 motion;
    bool hits;
    float fraction;
};

class CapsuleSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(CapsuleSweep, StopsAtTheFirstContact) {
    const SweepCase& c = GetParam();
    const Vector3 centre{0, 0, 0}, half{1, 1, 1};
    // The sweep sees the box only through this function, which gives the gap with the capsule
    // displaced by offset from its start.
    const auto gapAt = [&](const Vector3& offset) {
        const Segment a = upright(c.start);
        return capsuleToBox({a.a + offset, a.b + offset}, 0.4f, centre, Quaternion::identity(), half);
    };
    float f = -1.0f;
    Vector3 n;
    EXPECT_EQ(sweepCapsule(c.motion, gapAt, f, n), c.hits);
    if (c.hits && gapAt(Vector3{}).distance > 0.0f) {
        EXPECT_NEAR(f, c.fraction, 1e-3f);
        const Segment a = upright(c.start);
        // Measures again at the reported fraction, so the result is tested against the geometry as
        // well as against the table.
        const Gap at = capsuleToBox({a.a + c.motion * f, a.b + c.motion * f}, 0.4f, centre,
                                    Quaternion::identity(), half);
        EXPECT_GE(at.distance, -1e-4f) << "never inside";
        EXPECT_LE(at.distance, 2e-4f) << "and touching";
    } else if (c.hits) {
        EXPECT_FLOAT_EQ(f, 0.0f) << "an overlapping capsule moving in is stopped where it is";
    }
}

// A capsule facing a side touches when its centre is at 1 + 0.4 = 1.4, so starting at 4 and moving
// 4 gives 2.6 / 4 = 0.65. On the diagonal the edge is met 0.4 / 1.414 = 0.283 before it on both
// axes, giving 1.717 / 2 = 0.859. PassingAlongAFace clears the side by 0.05. The last two start
// 0.1 deep, and the direction of motion alone decides whether that counts as a hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleSweep,
    ::testing::Values(
        SweepCase{"HeadOnIntoAFace", {4, 0, 0}, {-4, 0, 0}, true, (4.0f - 1.4f) / 4.0f},
        SweepCase{"ObliqueIntoAFace", {4, 0, 0.5f}, {-4, 0, 0.4f}, true, (4.0f - 1.4f) / 4.0f},
        SweepCase{
            "IntoAVerticalEdge", {3, 0, 3}, {-2, 0, -2}, true, (3.0f - 1.0f - 0.4f / std::sqrt(2.0f)) / 2.0f},
        SweepCase{"FallingOntoTheTop", {0.5f, 3, 0}, {0, -3, 0}, true, (3.0f - 1.0f - 0.9f) / 3.0f},
        SweepCase{"ShortOfIt", {4, 0, 0}, {-1, 0, 0}, false, 0},
        SweepCase{"PassingAlongAFace", {1.45f, 0, -3}, {0, 0, 6}, false, 0},
        SweepCase{"PassingACorner", {1.6f, 0, -3}, {0, 0, 6}, false, 0},
        SweepCase{"MovingAwayWhileOverlapping", {1.3f, 0, 0}, {1, 0, 0}, false, 0},
        SweepCase{"MovingFurtherInWhileOverlapping", {1.3f, 0, 0}, {-1, 0, 0}, true, 0}),
    testing_support::caseName<SweepCase>);

}  // namespace
