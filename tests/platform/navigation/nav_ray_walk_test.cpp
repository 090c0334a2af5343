#include "platform/navigation/detail/nav_ray_walk.hpp"

#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <memory>

#include "nav_test_scenes.hpp"
#include "nav_test_tiles.hpp"

namespace {

using engine::NavMesh;
using engine::NavRayWalk;
using namespace navtest;

struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

dtQueryFilter filterOf(int mask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(mask) & 0xffffu));
    f.setExcludeFlags(0);
    return f;
}

// The walk stands in for Detour's raycast, so on a sound mesh it must answer exactly as that
// does: where the line stops, by which wall, over how many polygons, on which one.
TEST(NavRayWalk, AnswersAsDetoursRaycastOnBakedMeshes) {
    struct Case {
        const char* scene;
        engine::NavMeshSource source;
        int mask;
    };
    const Case cases[] = {
        {"wall", groundWithWall(), engine::NavAreas::kAllAreas},
        {"yard", groundWithWalledYard(), engine::NavAreas::kAllAreas},
        {"canal", groundWithCanal(), engine::NavAreas::kAllAreas},
        {"canal, ground only", groundWithCanal(), engine::NavAreas::maskOf(kWalkable)},
    };
    const float places[] = {-19.5f, -12.0f, -7.5f, -1.2f, 0.0f, 3.3f, 8.0f, 10.0f, 16.0f, 19.5f};
    for (const Case& c : cases) {
        NavMesh baked;
        ASSERT_TRUE(baked.bake(c.source, smallSettings()).ok) << c.scene;
        const RawMesh raw(baked.exportTiles());
        std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
        ASSERT_TRUE(dtStatusSucceed(query->init(&raw.mesh(), 2048)));
        const dtQueryFilter filter = filterOf(c.mask);
        int walls = 0;
        int reached = 0;
        for (float fx : places) {
            for (float fz : places) {
                const float from[3] = {fx, 0.0f, fz};
                const float extents[3] = {2.0f, 2.0f, 2.0f};
                dtPolyRef start = 0;
                float at[3];
                if (dtStatusFailed(query->findNearestPoly(from, extents, &filter, &start, at)) || start == 0)
                    continue;
                for (float tx : places) {
                    for (float tz : places) {
                        const float to[3] = {tx, 0.0f, tz};
                        float t = 0.0f;
                        float normal[3];
                        dtPolyRef path[256];
                        int n = 0;
                        query->raycast(start, at, to, &filter, &t, normal, path, &n, 256);
                        const NavRayWalk walk = engine::walkRay(raw.mesh(), filter, start, at, to,
                                                                static_cast<int>(raw.polygons().size()));
                        SCOPED_TRACE(std::string(c.scene) + " from " + std::to_string(fx) + "," +
                                     std::to_string(fz) + " to " + std::to_string(tx) + "," +
                                     std::to_string(tz));
                        ASSERT_EQ(walk.steps, n);
                        if (n == 0) continue;
                        ASSERT_EQ(walk.last, path[n - 1]);
                        if (t == FLT_MAX) {
                            ASSERT_EQ(walk.end, NavRayWalk::End::Reached);
                            ++reached;
                            continue;
                        }
                        ASSERT_NE(walk.end, NavRayWalk::End::Reached);
                        ASSERT_EQ(walk.t, t);
                        if (walk.end == NavRayWalk::End::Wall) {
                            ++walls;
                            for (int k = 0; k < 3; ++k) ASSERT_EQ(walk.normal[k], normal[k]);
                        }
                    }
                }
            }
        }
        // The comparison means something only when both kinds of ending were seen.
        EXPECT_GT(walls, 100) << c.scene;
        EXPECT_GT(reached, 100) << c.scene;
    }
}

// Two tiles whose doors face each other wrongly: Detour's own walk hands the line from one to
// the other for ever. These are refused on loading; the walk must stop on them too.
TEST(NavRayWalk, StopsWhereTwoTilesHandTheLineBackAndForth) {
    struct Case {
        const char* what;
        std::vector<TileSketch> tiles;
        engine::Vector3 from, to;
    };
    // The right tile's -x door tilted by under a millimetre, and its +z door too, so that a
    // line from the seam's top running down the seam crosses a sliver of it and leaves by the
    // tilted door, back into the left tile, which it leaves at once by its +x door.
    TileSketch askew = squareTile(1, 0, 10.0f);
    askew.corners[0].z -= 0.0008f;
    askew.corners[3].x += 0.0008f;
    // The right tile a sliver that lies past its -x door, over the left tile: a line crossing
    // the seam leaves the left tile into it and leaves it back into the left tile.
    TileSketch folded;
    folded.x = 1;
    folded.corners = {{10, 0, 10}, {10, 0, 0}, {9.9995f, 0, 5}};
    folded.polys = {{{0, 1, 2}, {DT_EXT_LINK | 4, 0, 0}}};
    const Case cases[] = {
        {"askew doors", {squareTile(0, 0, 10.0f), askew}, {10, 0, 10}, {10.0004f, 0, 0}},
        {"folded-back door", {squareTile(0, 0, 10.0f), folded}, {5, 0, 5}, {15, 0, 5}},
    };
    for (const Case& c : cases) {
        const RawMesh raw(exportOf(c.tiles));
        const dtQueryFilter filter = filterOf(engine::NavAreas::kAllAreas);
        for (int bound : {2, 50}) {
            const NavRayWalk walk =
                engine::walkRay(raw.mesh(), filter, raw.polygons().front(), &c.from.x, &c.to.x, bound);
            EXPECT_EQ(walk.end, NavRayWalk::End::Broken) << c.what;
            EXPECT_EQ(walk.steps, bound) << c.what;
        }
    }
}

TEST(NavRayWalk, AStartThatIsNoPolygonCrossesNothing) {
    const RawMesh raw(exportOf({squareTile(0, 0, 10.0f)}));
    const dtQueryFilter filter = filterOf(engine::NavAreas::kAllAreas);
    const float from[3] = {5, 0, 5};
    const float to[3] = {6, 0, 6};
    for (std::uint64_t start :
         {std::uint64_t{0}, std::uint64_t{raw.polygons().front()} + 1, std::uint64_t{1} << 40}) {
        const NavRayWalk walk = engine::walkRay(raw.mesh(), filter, start, from, to, 10);
        EXPECT_EQ(walk.steps, 0) << start;
        EXPECT_EQ(walk.end, NavRayWalk::End::Lost) << start;
    }
}

}  // namespace
