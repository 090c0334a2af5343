/*
 * Bakes small scenes and questions the mesh directly, without any agent. The path tests look at
 * the status, the corners and the length, and sample points between the corners to see that no
 * stretch cuts through something. The query tests cover the nearest point and straight-line casts,
 * where an empty result differs from a cast that hits nothing. The bake tests cover refused input,
 * the state a failed bake leaves behind, and geometry gathered from a world's components.
 */
#include "platform/navigation/nav_mesh.hpp"

#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "nav_test_scenes.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshPathStatus;
using engine::Vector3;
using engine::NavAreas::maskOf;
using namespace navtest;

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed bake the caller therefore gets an unbuilt mesh, whose queries come back empty.
NavMesh baked(const engine::NavMeshSource& src) {
    NavMesh mesh;
    const auto report = mesh.bake(src, smallSettings());
    EXPECT_TRUE(report.ok) << report.error;
    return mesh;
}

TEST(NavMeshPaths, PathAroundAWallTurnsItsEndsAndIsLongerThanTheStraightLine) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(groundWithWall(), smallSettings()).ok);
    const Vector3 from{-10, 0, 2}, to{10, 0, 2};
    const auto path = mesh.calculatePath(from, to);

    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // A start, an end and at least one turn between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, from.x, 0.3f);
    EXPECT_NEAR(path.corners.back().x, to.x, 0.3f);
    // The straight line is 20 long, so the path must be longer than 22.
    EXPECT_GT(path.length(), Vector3::distance(from, to) + 2.0f);
    // It goes round an end of the wall, keeping clear of it.
    const bool roundAnEnd = std::any_of(path.corners.begin(), path.corners.end(),
                                        [](const Vector3& c) { return std::abs(c.z) > kWall.maxZ; });
    EXPECT_TRUE(roundAnEnd);
    // The corners alone could all be clear of the wall while the line between two of them crosses
    // it, so points along the way are tested.
    for (const Vector3& p : samplesAlong(path.corners)) {
        EXPECT_FALSE(kWall.contains(p, 0.3f)) << p.x << "," << p.z;
    }
}

TEST(NavMeshPaths, PathOverOpenGroundIsTheStraightLine) {
    NavMesh mesh = baked(groundWithWall());
    // At z = -14 the line passes beyond the wall's end, so the path is just its two ends, 20
    // apart.
    const auto path = mesh.calculatePath({-10, 0, -14}, {10, 0, -14});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.length(), 20.0f, 0.1f);
}

TEST(NavMeshPaths, TilesThatAreNoWholeNumberOfCellsStillJoin) {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    // A tile that is not a whole number of cells must still meet its neighbours edge to edge. The
    // 36-unit walk below is longer than three tiles, so a gap at any border it crosses would break
    // the path or lengthen it.
    settings.tileSize = 10.0f;  // 33.3 cells
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(groundWithWall(), settings).ok);
    const auto path = mesh.calculatePath({-18, 0, -14}, {18, 0, -14});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.length(), 36.0f, 0.1f);
}

TEST(NavMeshPaths, WaterOnlyPathStaysInTheCanal) {
    NavMesh mesh = baked(groundWithCanal());
    const Vector3 from{-12, 0, -12}, to{12, 0, -12};
    // The ends are 24 apart in a straight line. Limited to water the path has to follow the canal
    // for more than 55, while with all areas allowed it stays under 25.
    const auto path = mesh.calculatePath(from, to, maskOf(kWater));

    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // Round the U, not across the ground between its arms.
    EXPECT_GT(path.length(), 55.0f);
    for (const Vector3& p : samplesAlong(path.corners)) {
        EXPECT_TRUE(inCanal(p, 0.3f)) << p.x << "," << p.z;
    }
    // With every area allowed the way across the ground is taken.
    EXPECT_LT(mesh.calculatePath(from, to).length(), 25.0f);
}

TEST(NavMeshPaths, WaterCannotBeReachedWithAGroundOnlyMask) {
    NavMesh mesh = baked(groundWithCanal());
    const auto path = mesh.calculatePath({0, 0, -12}, {12, 0, -12}, maskOf(kWalkable));
    // The status may be Partial or Invalid, so the end of the path is looked at only if there is
    // one.
    EXPECT_NE(path.status, NavMeshPathStatus::Complete);
    if (!path.corners.empty()) {
        EXPECT_GT(Vector3::distance(path.corners.back(), {12, 0, -12}), 2.0f);
    }
}

TEST(NavMeshPaths, WalledInYardGivesAPartialPathThatStopsOutside) {
    NavMesh mesh = baked(groundWithWalledYard());
    const Vector3 target{10, 0, 10};
    // Shows first that the goal itself lies on the mesh. Otherwise a partial path could come from
    // a missing goal and not from the walls around it.
    ASSERT_TRUE(mesh.samplePosition(target, 0.5f).has_value()) << "the yard itself is walkable";
    const auto path = mesh.calculatePath({-10, 0, -10}, target);

    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The path has to end outside the yard, on the side that can be reached.
    const Vector3 end = path.corners.back();
    EXPECT_FALSE(RectXZ({5, 5, 15, 15}).contains(end)) << end.x << "," << end.z;
}

TEST(NavMeshPaths, PointsFarFromTheMeshGiveAnInvalidEmptyPath) {
    NavMesh mesh = baked(groundWithWall());
    struct Case {
        Vector3 from, to;
    };
    // The goal is too far away, then the start is, then the start is 30 above the ground. Each
    // must give no corners at all, not a path from some distant nearest point.
    for (const Case& c : {Case{{-10, 0, 0}, {100, 0, 100}}, Case{{100, 0, 100}, {-10, 0, 0}},
                          Case{{-10, 30, 0}, {-5, 0, 0}}}) {
        const auto path = mesh.calculatePath(c.from, c.to);
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST(NavMeshPaths, AnUnbuiltMeshAnswersEveryQueryWithNothing) {
    NavMesh mesh;
    EXPECT_FALSE(mesh.isBuilt());
    EXPECT_EQ(mesh.calculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::Invalid);
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 5.0f).has_value());
    // An empty result means that the cast could not be made. It is not the same as a cast that
    // reached its end, which returns a value with hit false.
    EXPECT_FALSE(mesh.raycast({0, 0, 0}, {1, 0, 0}).has_value());
}

TEST(NavMeshQueries, SamplePositionFindsTheAreaAndRespectsItsDistance) {
    NavMesh mesh = baked(groundWithCanal());
    // The point is 1 above the water and within the distance of 2, so the answer is pulled down to
    // the surface.
    const auto water = mesh.samplePosition({-12, 1, 0}, 2.0f);
    ASSERT_TRUE(water.has_value());
    EXPECT_EQ(water->area, kWater);
    EXPECT_NEAR(water->position.y, 0.0f, 0.3f);
    EXPECT_EQ(mesh.samplePosition({0, 1, 0}, 2.0f)->area, kWalkable);
    // 5 above the ground is beyond the distance of 2, so nothing is found although there is mesh
    // right below.
    EXPECT_FALSE(mesh.samplePosition({0, 5, 0}, 2.0f).has_value());
    // The same place as the first query, but with water masked out and no walkable ground within
    // 2.
    EXPECT_FALSE(mesh.samplePosition({-12, 0, 0}, 2.0f, maskOf(kWalkable)).has_value());
}

TEST(NavMeshQueries, RaycastStopsAtTheWallAndPassesOpenGround) {
    NavMesh mesh = baked(groundWithWall());
    const auto blocked = mesh.raycast({-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(blocked.has_value());
    EXPECT_TRUE(blocked->hit);
    EXPECT_LT(blocked->position.x, kWall.minX);
    // The cast stops short of the wall's face by less than one unit, as the mesh ends some way
    // before the wall.
    EXPECT_GT(blocked->position.x, kWall.minX - 1.0f);
    const auto open = mesh.raycast({-10, 0, -14}, {10, 0, -14});
    ASSERT_TRUE(open.has_value());
    EXPECT_FALSE(open->hit);
    // With no hit the position is the end of the cast.
    EXPECT_NEAR(open->position.x, 10.0f, 0.01f);
}

TEST(NavMeshBake, BadSourcesAndSettingsAreRefusedWithTheReason) {
    testing_support::LogCapture log;
    engine::NavMeshSource badIndex;
    // Three vertices allow the indices 0 to 2. The last entry, at place 2 in the list, is 7, and
    // both numbers must appear in the message.
    badIndex.addMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, kWalkable);
    engine::NavMeshSource badArea;
    badArea.addQuad({0, 0, 0}, 10, 10, 40);
    engine::NavMeshSource nothingWalkable;
    nothingWalkable.addQuad({0, 0, 0}, 10, 10, kNotWalkable);
    engine::NavMeshBuildSettings badSlope = smallSettings();
    badSlope.agentSlope = 95.0f;
    engine::NavMeshBuildSettings hugeTiles = smallSettings();
    hugeTiles.tileSize = 1000.0f;

    struct Case {
        // Held by reference, so each source has to be a named local that outlives the loop. The
        // settings are copied and may come from a temporary.
        const engine::NavMeshSource& src;
        engine::NavMeshBuildSettings settings;
        const char* reason;
    };
    const engine::NavMeshSource empty;
    const engine::NavMeshSource good = groundWithWall();
    for (const Case& c :
         {Case{badIndex, smallSettings(), "index 2 (7) is out of range"},
          Case{badArea, smallSettings(), "area 40"}, Case{empty, smallSettings(), "no triangles"},
          Case{nothingWalkable, smallSettings(), "nothing in the source is walkable"},
          Case{good, badSlope, "slope"}, Case{good, hugeTiles, "tile size"}}) {
        NavMesh mesh;
        const auto report = mesh.bake(c.src, c.settings);
        EXPECT_FALSE(report.ok);
        // The reason must be in the report and also in the log, so a caller that ignores the
        // report still leaves a trace.
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << report.error;
        EXPECT_FALSE(mesh.isBuilt());
        EXPECT_TRUE(log.contains(c.reason));
    }
}

TEST(NavMeshBake, AFailedBakeReplacesTheOldMeshWithNothing) {
    NavMesh mesh = baked(groundWithWall());
    const int before = mesh.version();
    testing_support::LogCapture log;
    EXPECT_FALSE(mesh.bake(engine::NavMeshSource{}).ok);
    EXPECT_FALSE(mesh.isBuilt());
    // The version rises on a failed bake too, so code that compares versions can tell that the old
    // mesh is gone.
    EXPECT_GT(mesh.version(), before);
}

TEST(NavMeshBake, SceneGeometryComponentsAreGathered) {
    engine::World world;
    auto& ground = world.createObject("Ground").addComponent<engine::NavMeshGeometry>();
    ground.size = {40, 0.2f, 40};
    // A box 0.2 high centred at -0.1 has its top at y = 0, the height the queries below use.
    ground.center = {0, -0.1f, 0};
    auto& wallObject = world.createObject("Wall");
    wallObject.transform().setPosition({0, 1.5f, 0});
    // The wall is 2 by 16, and the turn swaps its sides: it covers x from -8 to 8 and z from -1 to
    // 1. If the rotation were ignored, it would run along z instead.
    wallObject.transform().setEulerAngles({0, 90, 0});  // turned: runs along x
    auto& wall = wallObject.addComponent<engine::NavMeshGeometry>();
    wall.size = {2, 3, 16};
    wall.area = kNotWalkable;
    auto& hidden = world.createObject("Hidden");
    hidden.addComponent<engine::NavMeshGeometry>().size = {100, 10, 100};
    // A box of this size would cover the ground and the wall, so the path below fails if inactive
    // objects are gathered.
    hidden.setActive(false);

    auto& mesh = world.service<NavMesh>();
    ASSERT_TRUE(mesh.bake(world, smallSettings()).ok);
    const auto path = mesh.calculatePath({0, 0, -10}, {0, 0, 10});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // Straight through would be 20. Round the end at x = 8 it is about 12 to the corner, 2 past it
    // and 12 back, some 26 in all.
    EXPECT_GT(path.length(), 22.0f);
    for (const Vector3& p : samplesAlong(path.corners)) {
        EXPECT_FALSE(RectXZ({-8, -1, 8, 1}).contains(p, 0.3f));
    }
}

}  // namespace
