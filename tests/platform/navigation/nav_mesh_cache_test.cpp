/*
 * Checks that a baked navigation mesh can be exported, filed and loaded again without changing its
 * answers, and that tile data no bake would write is refused with a reason. The tests on tiles
 * bake a small scene or sketch tiles by hand, take the export as a string of bytes, spoil it
 * through FirstTile or leave it whole, and import it into a fresh mesh. The tests on the cache go
 * through NavMeshCache::bake, where a key made from the geometry and settings names the file,
 * folders are searched in order, and a mesh is baked when none has a usable file.
 */
#include "platform/navigation/nav_mesh_cache.hpp"

#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "../../support/log_capture.hpp"
#include "../../support/scratch_dir.hpp"
#include "nav_test_scenes.hpp"
#include "nav_test_tiles.hpp"
#include "platform/storage/atomic_file.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshCache;
using engine::NavMeshPathStatus;
using engine::Vector3;
using namespace navtest;

/// The same path asked of two meshes gives the same corners.
void expectSamePaths(const NavMesh& a, const NavMesh& b) {
    // The trips cross the scene in different directions, so the corners compared come from
    // different parts of the mesh.
    const std::pair<Vector3, Vector3> trips[] = {
        {{-10, 0, 2}, {10, 0, 2}}, {{-15, 0, -15}, {15, 0, 15}}, {{0, 0, 12}, {0, 0, -12}}};
    for (const auto& [from, to] : trips) {
        const engine::NavMeshPath pa = a.calculatePath(from, to);
        const engine::NavMeshPath pb = b.calculatePath(from, to);
        // Without this, two meshes that both fail to find a path would count as alike. An ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(pa.status, NavMeshPathStatus::Complete);
        ASSERT_EQ(pa.status, pb.status);
        ASSERT_EQ(pa.corners.size(), pb.corners.size());
        // Compared exactly, with no tolerance: both meshes work from the same tile data, so the
        // same query has to give the same numbers.
        for (size_t i = 0; i < pa.corners.size(); ++i) EXPECT_EQ(pa.corners[i], pb.corners[i]);
    }
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    // Builds the expected path from the key alone, as the cache does, so a test can name a file
    // before it exists or after it has been moved.
    std::string cacheFile(const engine::NavMeshSource& src) const {
        return dir.file(NavMeshCache::fileNameFor(NavMeshCache::keyOf(src, smallSettings())));
    }
    // Each test gets a fixture object of its own, and so a folder of its own; no cache file is
    // left over from another test.
    testing_support::ScratchDir dir;
};

TEST_F(NavMeshCacheTest, ExportedTilesLoadIntoAMeshThatAnswersLikeTheBakedOne) {
    NavMesh baked;
    ASSERT_TRUE(baked.bake(groundWithWall(), smallSettings()).ok);
    const std::string tiles = baked.exportTiles();
    ASSERT_FALSE(tiles.empty());

    NavMesh loaded;
    const engine::NavMeshBuildReport report = loaded.importTiles(tiles, smallSettings());
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_TRUE(loaded.isBuilt());
    EXPECT_GT(report.polygons, 0);
    expectSamePaths(baked, loaded);
    // Exporting the loaded mesh gives back the same bytes, so the import neither loses nor
    // rewrites anything.
    EXPECT_EQ(loaded.exportTiles(), tiles);
}

TEST_F(NavMeshCacheTest, DamagedOrForeignTilesAreRefusedWithoutACrash) {
    NavMesh baked;
    ASSERT_TRUE(baked.bake(groundWithWall(), smallSettings()).ok);
    const std::string tiles = baked.exportTiles();
    std::string grownTile = tiles;
    // Byte 40 is where FirstTile::kParams puts the size of the first tile; adding 1 changes that
    // number while the tile itself stays as it was.
    grownTile[40] = static_cast<char>(grownTile[40] + 1);  // first tile's size no longer matches its header
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"other magic", "XXXX" + tiles.substr(4)},
        {"cut in the header", tiles.substr(0, 20)},
        {"cut in a tile", tiles.substr(0, tiles.size() - 7)},
        {"trailing bytes", tiles + "x"},
        {"tile size off", grownTile},
    };
    // A fresh mesh for each case, so that isBuilt() can only be true through this import.
    for (const auto& [what, bytes] : cases) {
        NavMesh mesh;
        const engine::NavMeshBuildReport report = mesh.importTiles(bytes, smallSettings());
        EXPECT_FALSE(report.ok) << what;
        EXPECT_FALSE(report.error.empty()) << what;
        EXPECT_FALSE(mesh.isBuilt()) << what;
    }
}

// The parts of the first tile of an export, laid out as Detour lays a tile out.
struct FirstTile {
    static constexpr std::size_t kParams = 40;       // magic, version, origin, tile size, counts
    static constexpr std::size_t kAt = kParams + 4;  // after its size
    // Rounds up to a multiple of four, as Detour pads each part of a tile: 13 becomes 16 and 16
    // stays 16.
    static std::size_t align(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
    // The header is copied out, so `h` keeps the original counts while a test spoils the bytes.
    // The offsets below are worked out from `h` and stay right even after header() has been
    // written through.
    explicit FirstTile(std::string& bytes) : b(bytes) { std::memcpy(&h, b.data() + kAt, sizeof h); }
    // A reference to the caller's string: changes go straight into the bytes that are imported
    // afterwards. The string must not be resized while pointers from at() are in use.
    std::string& b;
    dtMeshHeader h{};
    template <typename T>
    T* at(std::size_t offset) {
        return reinterpret_cast<T*>(b.data() + kAt + offset);
    }
    dtMeshHeader* header() { return at<dtMeshHeader>(0); }
    // The polygons follow the header and the corners, which take 12 bytes each: three floats.
    std::size_t polysAt() const { return align(sizeof(dtMeshHeader)) + align(12 * std::size_t(h.vertCount)); }
    dtPoly* poly(int i) { return at<dtPoly>(polysAt() + sizeof(dtPoly) * std::size_t(i)); }
    // Adds up the parts in the order they lie: polygons, links, detail meshes, detail corners,
    // then the detail triangles. A part left out or swapped here would make the tests spoil other
    // bytes than they mean to.
    std::size_t detailTrisAt() const {
        const std::size_t links = polysAt() + align(sizeof(dtPoly) * std::size_t(h.polyCount));
        const std::size_t details = links + align(sizeof(dtLink) * std::size_t(h.maxLinkCount));
        const std::size_t detailVerts =
            details + align(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
        return detailVerts + align(12 * std::size_t(h.detailVertCount));
    }
    unsigned char* detailTris() { return at<unsigned char>(detailTrisAt()); }
    // The search tree follows the detail triangles, which take four bytes each: three corner
    // indices and a byte of edge flags.
    dtBVNode* treeNode(int i) {
        return at<dtBVNode>(detailTrisAt() + align(4 * std::size_t(h.detailTriCount)) +
                            sizeof(dtBVNode) * std::size_t(i));
    }
    template <typename T>
    void param(std::size_t offset, T value) {
        // The offset counts from the start of the export, not from the tile as in at(). By the
        // layout noted at kParams, the numbers after magic and version begin at 8 and the two
        // counts lie at 28 and 32.
        std::memcpy(b.data() + offset, &value, sizeof value);
    }
};

// Detour trusts every count and index of a tile: a crafted cache file could make it read or
// write outside the tile, or walk forever. Each of these is refused with its reason before
// Detour sees it (the fuzzer found the last five).
TEST_F(NavMeshCacheTest, CraftedTilesThatWouldMisleadDetourAreRefused) {
    NavMesh baked;
    ASSERT_TRUE(baked.bake(groundWithWall(), smallSettings()).ok);
    const std::string tiles = baked.exportTiles();
    const std::pair<const char*, std::function<void(FirstTile&)>> cases[] = {
        {"names a missing corner", [](FirstTile& t) { t.poly(0)->verts[1] = 60000; }},
        {"names a missing neighbour", [](FirstTile& t) { t.poly(0)->neis[0] = 30000; }},
        {"is of the wrong kind", [](FirstTile& t) { t.poly(0)->setType(DT_POLYTYPE_OFFMESH_CONNECTION); }},
        {"wrong number of corners", [](FirstTile& t) { t.poly(0)->vertCount = 9; }},
        {"not convex", [](FirstTile& t) { std::swap(t.poly(0)->verts[0], t.poly(0)->verts[1]); }},
        {"door off the tile's border", [](FirstTile& t) { t.poly(0)->neis[0] = DT_EXT_LINK | 3; }},
        {"has no outline",
         [](FirstTile& t) {
             // The fourth byte of a detail triangle flags which of its edges lie on the polygon's
             // outline. With all of them cleared, no edge of the polygon is left as outline.
             for (int i = 0; i < t.h.detailTriCount; ++i) t.detailTris()[4 * i + 3] = 0;
         }},
        {"impossible place in the tile grid", [](FirstTile& t) { t.header()->x = 2147483647; }},
        {"impossible bounds", [](FirstTile& t) { t.header()->bmax[0] = t.h.bmin[0] + 1e5f; }},
        {"impossible mesh parameters", [](FirstTile& t) { t.param(8, 3e30f); }},
        {"impossible mesh parameters",
         [](FirstTile& t) {
             // Either count might pass alone, but 2^21 tiles and 2^21 polygons need 21 bits each,
             // 42 together, which a 32-bit polygon reference cannot hold.
             t.param(28, std::int32_t{1} << 21);
             t.param(32, std::int32_t{1} << 21);
         }},
    };
    for (const auto& [reason, spoil] : cases) {
        // Each case spoils its own copy, so the damage does not add up from row to row.
        std::string bytes = tiles;
        FirstTile tile(bytes);
        ASSERT_GT(tile.h.polyCount, 0);
        spoil(tile);
        NavMesh mesh;
        const engine::NavMeshBuildReport report = mesh.importTiles(bytes, smallSettings());
        EXPECT_FALSE(report.ok) << reason;
        // Looks for the row's own reason in the message: a tile refused for some other fault would
        // not show that this check works.
        EXPECT_NE(report.error.find(reason), std::string::npos) << reason << ": " << report.error;
        EXPECT_FALSE(mesh.isBuilt()) << reason;
    }
}

// Corners a millimetre from where Recast puts them, which a bake never writes: doors askew to
// the border or with their polygon past them hand Detour's ray walk back and forth between two
// tiles for ever, and a polygon that winds round twice is convex at every corner yet no convex
// polygon. The two square tiles alone load and are crossed.
TEST_F(NavMeshCacheTest, HandMadeTilesLoadOnlyWhenShapedAsABakeShapesThem) {
    // Shifts two corners by 0.8 mm, so that the door no longer runs exactly along the border.
    TileSketch askew = squareTile(1, 0, 10.0f);
    askew.corners[0].z -= 0.0008f;
    askew.corners[3].x += 0.0008f;
    TileSketch folded;
    folded.x = 1;
    folded.corners = {{10, 0, 10}, {10, 0, 0}, {9.9995f, 0, 5}};
    // The first edge lies on the border at x = 10 and is marked as a door, but the third corner is
    // at x = 9.9995, half a millimetre beyond it in the neighbouring tile.
    folded.polys = {{{0, 1, 2}, {DT_EXT_LINK | 4, 0, 0}}};
    TileSketch star = squareTile(1, 0, 10.0f);  // a pentagram inside the tile, wound clockwise
    star.corners.clear();
    // Taking every second of five points 72 degrees apart turns the outline by 144 degrees at each
    // corner. Five such turns make 720 degrees, two full rounds, and all go the same way, so a
    // check of each corner alone would find it convex.
    for (int k : {0, 2, 4, 1, 3}) {
        const float a = (90.0f - 72.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
        // Centred on (15, 5) with radius 3, the star stays clear of the tile's borders; its shape
        // is the only thing to object to.
        star.corners.push_back({15.0f + 3.0f * std::cos(a), 0.0f, 5.0f + 3.0f * std::sin(a)});
    }
    star.polys = {{{0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}}};
    struct Case {
        const char* reason;  // empty: loads
        TileSketch right;
    };
    const Case cases[] = {
        {"", squareTile(1, 0, 10.0f)},
        {"tile 1 is damaged: polygon 0 has a door askew to the tile's border", askew},
        {"tile 1 is damaged: polygon 0 lies outside the tile past its door", folded},
        {"tile 1 is damaged: polygon 0 is not convex", star},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        // The left tile is the same sound square in every case, so the fault named must come from
        // the right one, tile 1.
        const engine::NavMeshBuildReport report =
            mesh.importTiles(exportOf({squareTile(0, 0, 10.0f), c.right}), smallSettings());
        if (*c.reason == '\0') {
            ASSERT_TRUE(report.ok) << report.error;
            // The ray crosses the seam at x = 10. Reaching x = 15 without a hit shows that the two
            // tiles were joined, not merely loaded.
            const auto across = mesh.raycast({5, 0, 5}, {15, 0, 5});
            ASSERT_TRUE(across.has_value());
            EXPECT_FALSE(across->hit);
            EXPECT_NEAR(across->position.x, 15.0f, 1e-4f);
            continue;
        }
        EXPECT_FALSE(report.ok) << c.reason;
        EXPECT_EQ(report.error, std::string("Navigation tiles not loaded: ") + c.reason);
        EXPECT_FALSE(mesh.isBuilt()) << c.reason;
        // Were it loaded, this line along the seam, or across it, must still end.
        (void)mesh.raycast({10, 0, 10}, {10.0004f, 0, 0});
        (void)mesh.raycast({5, 0, 5}, {15, 0, 5});
    }
}

// Off-mesh links are polygons of their own after the ground's. Detour takes whatever its search
// tree finds for ground: a leaf naming a link made it join the link's end to the link itself by
// an edge it does not have, and read a corner far past the polygon's six.
TEST_F(NavMeshCacheTest, OffMeshLinksStayOutOfTheGroundsTreeAndEdges) {
    const std::pair<const char*, std::function<void(FirstTile&)>> cases[] = {
        {"", [](FirstTile&) {}},
        {"tile 0 is damaged: its search tree holds an off-mesh link",
         [](FirstTile& t) {
             // A leaf of the tree holds a polygon's index, an inner node a negative number, so
             // only the leaf of polygon 0 matches. It is made to name polygon 2, which is one of
             // the two links.
             for (int i = 0; i < t.h.bvNodeCount; ++i) {
                 if (t.treeNode(i)->i == 0) t.treeNode(i)->i = 2;
             }
         }},
        {"tile 0 is damaged: off-mesh polygon 3 has a neighbour",
         [](FirstTile& t) { t.poly(3)->neis[1] = 1; }},
    };
    for (const auto& [reason, spoil] : cases) {
        std::string bytes = offMeshExport();
        FirstTile tile(bytes);
        // The rows address polygons by number, which holds only while the export has its two links
        // after the ground polygons.
        ASSERT_EQ(tile.h.offMeshConCount, 2);
        spoil(tile);
        NavMesh mesh;
        const engine::NavMeshBuildReport report = mesh.importTiles(bytes, smallSettings());
        if (*reason != '\0') {
            EXPECT_EQ(report.error, std::string("Navigation tiles not loaded: ") + reason);
            EXPECT_FALSE(mesh.isBuilt());
            continue;
        }
        // Sound, the links carry paths between strips that no ground joins.
        ASSERT_TRUE(report.ok) << report.error;
        // The first two trips use the same link there and back; the third goes on to a further
        // strip.
        for (const auto& [from, to] : {std::pair<Vector3, Vector3>{{3, 1, 5}, {7, 1, 5}},
                                       {{7, 1, 5}, {3, 1, 5}},
                                       {{3, 1, 5}, {13, 1, 3}}}) {
            EXPECT_EQ(mesh.calculatePath(from, to).status, NavMeshPathStatus::Complete)
                << from.x << " to " << to.x;
        }
        // The way back from the last strip must fail. As the trip from x = 7 to x = 3 works, it is
        // the link to the last strip that can be crossed one way only.
        EXPECT_NE(mesh.calculatePath({13, 1, 3}, {3, 1, 5}).status, NavMeshPathStatus::Complete);
    }
}

TEST_F(NavMeshCacheTest, KeyFollowsGeometryAndSettings) {
    const auto key = NavMeshCache::keyOf(groundWithWall(), smallSettings());
    // The scene and the settings are built anew for this call, so the key has to come from their
    // contents and not from the objects' addresses.
    EXPECT_EQ(NavMeshCache::keyOf(groundWithWall(), smallSettings()), key);
    engine::NavMeshSource moved;
    addGround(moved);
    // Here the box is shifted to x = 0.5; the next source leaves it at x = 0 and changes its area
    // instead. Each change alone must give another key, or a mesh of the old scene would be loaded
    // for the new one.
    moved.addBox({0.5f, 1.5f, 0}, {2, 3, 16}, kNotWalkable);
    EXPECT_NE(NavMeshCache::keyOf(moved, smallSettings()), key);
    engine::NavMeshSource otherArea;
    addGround(otherArea);
    otherArea.addBox({0, 1.5f, 0}, {2, 3, 16}, kWater);
    EXPECT_NE(NavMeshCache::keyOf(otherArea, smallSettings()), key);
    engine::NavMeshBuildSettings wider = smallSettings();
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavMeshCache::keyOf(groundWithWall(), wider), key);
}

TEST_F(NavMeshCacheTest, FirstBakeIsFiledAndTheNextLoadsTheFile) {
    NavMesh first;
    // The list holds the folders to search and the last argument the folder to write to. The
    // search comes first and finds nothing, so this call bakes.
    const NavMeshCache::Result baked =
        NavMeshCache::bake(first, groundWithWall(), smallSettings(), {dir.path()}, dir.path());
    ASSERT_TRUE(baked.report.ok);
    EXPECT_EQ(baked.origin, NavMeshCache::Origin::Baked);
    EXPECT_EQ(baked.file, cacheFile(groundWithWall()));
    EXPECT_TRUE(engine::AtomicFile::exists(baked.file));

    NavMesh second;
    // A second mesh object, so what it answers can only come from the file.
    const NavMeshCache::Result loaded =
        NavMeshCache::bake(second, groundWithWall(), smallSettings(), {dir.path()}, "");
    ASSERT_TRUE(loaded.report.ok);
    EXPECT_EQ(loaded.origin, NavMeshCache::Origin::Loaded);
    EXPECT_EQ(loaded.file, baked.file);
    expectSamePaths(first, second);
}

TEST_F(NavMeshCacheTest, ChangedGeometryBakesAgain) {
    NavMesh mesh;
    NavMeshCache::bake(mesh, groundWithWall(), smallSettings(), {dir.path()}, dir.path());
    // The folder already holds a file for the first scene. The yard's key gives another name, so
    // that file is not picked up, although the same mesh object is used again.
    const NavMeshCache::Result other =
        NavMeshCache::bake(mesh, groundWithWalledYard(), smallSettings(), {dir.path()}, dir.path());
    ASSERT_TRUE(other.report.ok);
    EXPECT_EQ(other.origin, NavMeshCache::Origin::Baked);
    EXPECT_NE(other.file, cacheFile(groundWithWall()));
}

TEST_F(NavMeshCacheTest, ADamagedFileIsPassedOverWithAWarningAndReplaced) {
    NavMesh mesh;
    // No folder is searched, so this call is sure to bake and write the file that is damaged next.
    const std::string file = NavMeshCache::bake(mesh, groundWithWall(), smallSettings(), {}, dir.path()).file;
    std::string bytes = *engine::AtomicFile::read(file);
    // XOR with a value other than zero always changes the byte, and the length stays the same, so
    // the damage has to be noticed from the contents.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    ASSERT_TRUE(engine::AtomicFile::write(file, bytes));

    testing_support::LogCapture log;
    NavMesh again;
    const NavMeshCache::Result r =
        NavMeshCache::bake(again, groundWithWall(), smallSettings(), {dir.path()}, dir.path());
    ASSERT_TRUE(r.report.ok);
    EXPECT_EQ(r.origin, NavMeshCache::Origin::Baked);
    EXPECT_TRUE(log.contains("Navigation cache " + file + " passed over: its contents are damaged"))
        << log.lines().size();
    NavMesh third;
    // Loading now proves that the bake above wrote a good file over the damaged one.
    EXPECT_EQ(NavMeshCache::bake(third, groundWithWall(), smallSettings(), {dir.path()}, "").origin,
              NavMeshCache::Origin::Loaded);
}

TEST_F(NavMeshCacheTest, AFileOfAnotherKeyUnderTheRightNameIsPassedOver) {
    NavMesh mesh;
    const std::string yardFile =
        NavMeshCache::bake(mesh, groundWithWalledYard(), smallSettings(), {}, dir.path()).file;
    // The yard's file is whole but now carries the name of the other scene, so only the key kept
    // inside it can tell that it does not belong.
    std::filesystem::rename(yardFile, cacheFile(groundWithWall()));
    testing_support::LogCapture log;
    NavMesh again;
    const NavMeshCache::Result r =
        NavMeshCache::bake(again, groundWithWall(), smallSettings(), {dir.path()}, "");
    EXPECT_EQ(r.origin, NavMeshCache::Origin::Baked);
    EXPECT_TRUE(log.contains("it holds the mesh of other geometry"));
}

TEST_F(NavMeshCacheTest, FoldersAreSearchedInOrderAndAMissingOneIsNoError) {
    testing_support::ScratchDir shipped;
    NavMesh mesh;
    // Fills only the `shipped` folder; `dir` stays empty, which the last check relies on.
    NavMeshCache::bake(mesh, groundWithWall(), smallSettings(), {}, shipped.path());
    testing_support::LogCapture log;
    NavMesh again;
    const NavMeshCache::Result r =
        NavMeshCache::bake(again, groundWithWall(), smallSettings(),
                           {dir.path() + "/absent", shipped.path(), dir.path()}, dir.path());
    EXPECT_EQ(r.origin, NavMeshCache::Origin::Loaded);
    // rfind with position 0 asks whether the path starts with the folder: the file came from
    // `shipped`, the second of the three.
    EXPECT_EQ(r.file.rfind(shipped.path(), 0), 0u);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(engine::AtomicFile::exists(cacheFile(groundWithWall())));  // nothing written on a load
}

}  // namespace
