/*
 * Turns source triangles, or bytes exported earlier, into a Detour mesh and answers path,
 * nearest-point, ray and sliding queries on it. bake and importTiles both drop the old mesh first,
 * assemble the new one in a local Impl and store it in impl_ once it is complete, so a failure
 * leaves no mesh rather than half of one. Path and ray queries snap their start through locate,
 * whose reach comes from the agent settings kept from the build. Without a mesh the queries give
 * empty results. Path searches write to scratch buffers in Impl, so one mesh serves one path
 * search at a time.
 */
#include "platform/navigation/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/detail/nav_ray_walk.hpp"
#include "platform/navigation/detail/nav_tile_builder.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"
#include "platform/navigation/nav_tile_check.hpp"

namespace engine {

namespace {

// The path buffers have fixed sizes. A route that outgrows the polygon or corner limit is cut off
// there, and calculatePath reports it as Partial.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;
// Search nodes are allocated once, when the query is set up. A search that runs out of them ends
// at the best polygon found so far, which also makes the path Partial.
constexpr int kMaxSearchNodes = 16384;
constexpr int kMaxVisited = 32;

// Detour takes points as three consecutive floats, so this relies on x, y and z lying next to each
// other in Vector3. The pointer lives no longer than the vector it came from.
const float* raw(const Vector3& v) {
    return &v.x;
}

// Detour keeps polygon flags in 16 bits, so only the low half of the mask counts: -1 becomes
// 0xffff and lets through polygons with at least one flag set. A mask of 0 matches nothing,
// because a polygon must share a bit with the include flags.
dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

float horizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Layout of exported tiles: a magic word and a version, Detour's mesh parameters, then each
// tile's data prefixed by its size. Numbers are 32-bit, in this machine's byte order (Detour's
// tiles are too), so an export is read back on the kind of machine that wrote it.
constexpr char kTilesMagic[4] = {'P', 'C', 'N', 'T'};
// importTiles accepts exactly this number, so a change to the layout needs a new one.
constexpr std::uint32_t kTilesVersion = 1;

// Copies the bytes of the value as they lie in memory, so T must be a plain type of fixed width.
// That is why exportTiles casts its integers before passing them in.
template <typename T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// Reads numbers and blocks off the front of a byte string, refusing to read past its end.
class TileReader {
public:
    // Holds a view and no copy, so the bytes must outlive the reader.
    explicit TileReader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool get(T& value) {
        // When T is an array, sizeof covers the whole of it, so one call reads the four magic
        // characters or the three origin floats. A failed read leaves both the value and the
        // position as they were.
        if (bytes_.size() < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data(), sizeof(T));
        bytes_.remove_prefix(sizeof(T));
        return true;
    }
    bool block(std::size_t size, std::string_view& out) {
        if (bytes_.size() < size) return false;
        out = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return true;
    }
    bool done() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

}  // namespace

// Adds up the straight pieces between neighbouring corners: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6
// = 11. With no corner or a single one the loop does not run and the length is 0.
float NavMeshPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::distance(corners[i - 1], corners[i]);
    return total;
}

// Owns the Detour objects. The two buffers are allocated once and reused, and they are mutable
// because the const calculatePath fills them.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> corners = std::vector<float>(static_cast<std::size_t>(kMaxCorners) * 3);
    int polygons = 0;  // in every tile: the most a straight walk over a sound mesh crosses
    // Atomic and mutable because the const raycast sets it. It belongs to the mesh, so a newly
    // built mesh may log once again.
    mutable std::atomic<bool> brokenLogged{false};

    ~Impl() {
        // The query points at the mesh, so it is freed first. Both calls accept null, which
        // matters when setup stopped halfway.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// Impl is a complete type from here on, which the defaulted destructor and moves need in order to
// destroy it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::isBuilt() const {
    return impl_ != nullptr;
}

void NavMesh::clear() {
    impl_.reset();
    // The number changes whenever the mesh is dropped, and therefore at the start of each bake and
    // import, even one that then fails.
    ++version_;
}

NavMeshBuildReport NavMesh::bake(World& world, const NavMeshBuildSettings& settings) {
    return bake(NavMeshGeometry::collect(world), settings);
}

NavMeshBuildReport NavMesh::bake(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    clear();
    // Stored before the outcome is known, so these settings stay in place when the bake fails;
    // importTiles stores its own only on success.
    settings_ = settings;
    NavMeshBuildReport report;
    // Common exit for failures: it logs, and returns a copy of the report. The local Impl frees
    // itself as bake returns. Tile and polygon counts gathered before the failure remain in the
    // report, so callers must go by ok.
    auto fail = [&](const std::string& why) {
        report.ok = false;
        report.error = "Navigation mesh not built: " + why;
        Log::error(report.error);
        impl_.reset();
        return report;
    };
    if (!source.error().empty()) return fail(source.error());
    if (source.empty()) return fail("the source holds no triangles");

    NavTileBuilder builder(source, settings);
    if (std::string problem = builder.checkSettings(); !problem.empty()) return fail(problem);

    const int tileCount = builder.tilesX() * builder.tilesZ();
    // The number of bits needed to number the tiles, at least 1. For 5 tiles bit_ceil gives 8,
    // whose bit width is 4, so 3 bits remain; that leaves 19 for polygons, and the mesh is set up
    // for 8 tiles of up to 524288 polygons each.
    const int tileBits =
        std::max(1, static_cast<int>(std::bit_width(std::bit_ceil(static_cast<unsigned>(tileCount))) - 1));
    // Detour's 32-bit polygon references share 22 bits between tile and polygon numbers.
    const int polyBits = 22 - tileBits;
    // Fewer than 8 bits would allow under 256 polygons per tile. The limit is therefore 14 tile
    // bits, or 16384 tiles.
    if (polyBits < 8) {
        return fail(std::to_string(tileCount) + " tiles are too many for one mesh; raise the tile size");
    }

    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    params.orig[0] = builder.origin()[0];
    params.orig[1] = builder.origin()[1];
    params.orig[2] = builder.origin()[2];
    params.tileWidth = builder.tileWorldSize();
    params.tileHeight = builder.tileWorldSize();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (impl->mesh == nullptr || impl->query == nullptr || dtStatusFailed(impl->mesh->init(&params))) {
        return fail("Detour could not set up a mesh of " + std::to_string(tileCount) + " tiles");
    }

    // Tiles are independent, so they are built on a few threads; they are added to the mesh
    // in grid order afterwards, which keeps the result the same on every machine.
    std::vector<NavTileData> tiles(static_cast<std::size_t>(tileCount));
    std::vector<std::string> errors(static_cast<std::size_t>(tileCount));
    std::atomic<int> nextTile{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, and that thread writes only the
        // slots of that index, so no lock is needed. Indices run along x first: with 3 tiles
        // across, index 5 is tile (2, 1).
        for (int i = nextTile++; i < tileCount; i = nextTile++) {
            const auto slot = static_cast<std::size_t>(i);
            if (!builder.build(i % builder.tilesX(), i / builder.tilesX(), tiles[slot], errors[slot])) {
                tiles[slot] = {};
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    // There are never more workers than tiles.
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, tileCount));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is a worker too: 4 workers mean 3 new threads. All
    // are joined before the slots are read.
    for (int w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    std::string firstError;
    // Runs through all tiles even after an error, since the data of those not added still has to
    // be freed here. The error kept is the one with the lowest tile index, whichever thread
    // finished first.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        NavTileData& tile = tiles[i];
        if (firstError.empty() && !errors[i].empty()) firstError = errors[i];
        // A polygon's index must fit the bits reserved for it in a reference; past maxPolys it
        // would spill into the tile's bits.
        if (firstError.empty() && tile.data != nullptr && tile.polygons > params.maxPolys) {
            firstError = "a tile holds " + std::to_string(tile.polygons) + " polygons, more than " +
                         std::to_string(params.maxPolys) + "; lower the tile size";
        }
        if (tile.data == nullptr) continue;
        if (firstError.empty() &&
            dtStatusFailed(impl->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            firstError = "Detour refused tile " + std::to_string(i);
        }
        if (!firstError.empty()) {
            dtFree(tile.data);  // the mesh owns only the tiles it accepted
            continue;
        }
        ++report.tiles;
        report.polygons += tile.polygons;
    }
    if (!firstError.empty()) return fail(firstError);
    if (report.polygons == 0) return fail("nothing in the source is walkable for the agent");
    if (dtStatusFailed(impl->query->init(impl->mesh, kMaxSearchNodes))) {
        return fail("Detour could not set up its path search");
    }
    // raycast uses this total as its step limit.
    impl->polygons = report.polygons;
    impl_ = std::move(impl);
    report.ok = true;
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string NavMesh::exportTiles() const {
    std::string out;
    if (!impl_) return out;
    const dtNavMesh& mesh = *impl_->mesh;
    const dtNavMeshParams* params = mesh.getParams();
    // Collected before anything is written, because the number of used tiles stands ahead of them
    // in the output; slots of the mesh that hold no tile are left out.
    std::vector<const dtMeshTile*> used;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr && tile->data != nullptr) used.push_back(tile);
    }
    // The header comes to 40 bytes, and each tile adds 4 plus its data: two tiles of 1000 bytes
    // make 40 + 2 * 1004 = 2048. importTiles must read the fields in this same order.
    out.append(kTilesMagic, sizeof kTilesMagic);
    put(out, kTilesVersion);
    for (float v : params->orig) put(out, v);
    put(out, params->tileWidth);
    put(out, params->tileHeight);
    put(out, static_cast<std::int32_t>(params->maxTiles));
    put(out, static_cast<std::int32_t>(params->maxPolys));
    put(out, static_cast<std::uint32_t>(used.size()));
    for (const dtMeshTile* tile : used) {
        put(out, static_cast<std::uint32_t>(tile->dataSize));
        out.append(reinterpret_cast<const char*>(tile->data), static_cast<std::size_t>(tile->dataSize));
    }
    return out;
}

NavMeshBuildReport NavMesh::importTiles(std::string_view bytes, const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    clear();
    NavMeshBuildReport report;
    // Unlike the one in bake, this only fills in the report and writes nothing to the log.
    auto fail = [&](const std::string& why) {
        report.ok = false;
        report.error = "Navigation tiles not loaded: " + why;
        impl_.reset();
        return report;
    };
    TileReader in(bytes);
    char magic[4] = {};
    std::uint32_t version = 0;
    if (!in.get(magic) || std::memcmp(magic, kTilesMagic, sizeof magic) != 0)
        return fail("not a tile export");
    if (!in.get(version) || version != kTilesVersion)
        return fail("unknown version " + std::to_string(version));
    dtNavMeshParams params{};
    std::int32_t maxTiles = 0;
    std::int32_t maxPolys = 0;
    std::uint32_t tileCount = 0;
    if (!in.get(params.orig) || !in.get(params.tileWidth) || !in.get(params.tileHeight) ||
        !in.get(maxTiles) || !in.get(maxPolys) || !in.get(tileCount)) {
        return fail("the header is cut short");
    }
    // Detour turns (position - origin) / tile size into a whole tile number: both stay within
    // what any world of this game spans, so that number always fits.
    const auto inWorld = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMostNavCoordinate; };
    // The size comparisons are written as negated conditions so that NaN, for which every
    // comparison is false, is rejected as well.
    if (!inWorld(params.orig[0]) || !inWorld(params.orig[1]) || !inWorld(params.orig[2]) ||
        !(params.tileWidth >= 0.01f) || !(params.tileHeight >= 0.01f) || !(params.tileWidth <= 1e5f) ||
        !(params.tileHeight <= 1e5f) || maxTiles <= 0 || maxTiles > (1 << 21) || maxPolys <= 0 ||
        maxPolys > (1 << 21) || tileCount > static_cast<std::uint32_t>(maxTiles)) {
        return fail("impossible mesh parameters");
    }
    // A polygon's reference holds its tile, its index and at least 10 bits of salt in 32 bits;
    // Detour's own check of that wraps around for sizes this large, so it is made here.
    if (std::bit_width(static_cast<std::uint32_t>(maxTiles - 1)) +
            std::bit_width(static_cast<std::uint32_t>(maxPolys - 1)) >
        22) {
        return fail("impossible mesh parameters");
    }
    // What bake produces passes the bit check above: 8 tiles and 524288 polygons need 3 + 19 = 22
    // bits. Subtracting 1 first matters, since the highest index is what has to fit.
    params.maxTiles = maxTiles;
    params.maxPolys = maxPolys;

    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (impl->mesh == nullptr || impl->query == nullptr || dtStatusFailed(impl->mesh->init(&params)))
        return fail("Detour could not set up the mesh");
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        std::uint32_t size = 0;
        std::string_view block;
        // The size must cover at least a header, because polyCount is read from it below. The
        // block is also taken before memory is allocated, so a size larger than the remaining
        // bytes fails without an allocation.
        if (!in.get(size) || size < sizeof(dtMeshHeader) || !in.block(size, block))
            return fail("tile " + std::to_string(i) + " is cut short");
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
        if (data == nullptr) return fail("out of memory");
        // The mesh keeps its tiles and frees them with Detour's allocator, so each needs its own
        // copy; the input bytes stay the caller's.
        std::memcpy(data, block.data(), size);
        const int polygons = reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
        // Must come before addTile, which follows the counts and indices inside the data when it
        // links the tile. Until addTile succeeds the copy belongs to this function, hence the
        // dtFree on both failures.
        if (std::string why = navTileProblem(data, size, maxPolys); !why.empty()) {
            dtFree(data);
            return fail("tile " + std::to_string(i) + " is damaged: " + why);
        }
        if (dtStatusFailed(
                impl->mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return fail("Detour refused tile " + std::to_string(i));
        }
        ++report.tiles;
        report.polygons += polygons;
    }
    if (!in.done()) return fail("bytes after the last tile");
    if (report.polygons == 0) return fail("no polygons");
    if (dtStatusFailed(impl->query->init(impl->mesh, kMaxSearchNodes)))
        return fail("Detour could not set up its path search");
    settings_ = settings;
    impl->polygons = report.polygons;
    impl_ = std::move(impl);
    report.ok = true;
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return report;
}

// Half sizes of the box in which locate looks for a polygon, never below 2. A radius of 0.5 gives
// 2 sideways and a radius of 0.8 gives 3.2; a height of 1.8 gives 2 up and down.
Vector3 NavMesh::queryExtents() const {
    const float horizontal = std::max(2.0f, settings_.agentRadius * 4.0f);
    const float vertical = std::max(2.0f, settings_.agentHeight);
    return {horizontal, vertical, horizontal};
}

NavMeshLocation NavMesh::locate(const Vector3& point, int areaMask) const {
    NavMeshLocation out;
    if (!impl_) return out;
    const dtQueryFilter filter = filterFor(areaMask);
    const Vector3 extents = queryExtents();
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    // Detour reports success even when the box holds no matching polygon and then leaves the
    // reference at 0, so both are tested. It writes the snapped point as three floats starting at
    // nearest.x.
    if (dtStatusFailed(impl_->query->findNearestPoly(raw(point), raw(extents), &filter, &ref, &nearest.x)) ||
        ref == 0) {
        return out;
    }
    out.polygon = ref;
    out.position = nearest;
    return out;
}

NavMeshPath NavMesh::calculatePath(const Vector3& from, const Vector3& to, int areaMask) const {
    NavMeshPath path;
    const NavMeshLocation start = locate(from, areaMask);
    const NavMeshLocation end = locate(to, areaMask);
    // locate finds nothing without a mesh, so getting past this line also means that impl_ is set.
    if (!start.valid() || !end.valid()) return path;

    const dtQueryFilter filter = filterFor(areaMask);
    dtNavMeshQuery& q = *impl_->query;
    int polyCount = 0;
    const dtStatus found = q.findPath(
        static_cast<dtPolyRef>(start.polygon), static_cast<dtPolyRef>(end.polygon), raw(start.position),
        raw(end.position), &filter, impl_->polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return path;

    const dtPolyRef last = impl_->polys[static_cast<std::size_t>(polyCount - 1)];
    // Comparing the last polygon with the goal also catches a path that was cut to fit the buffer.
    bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || last != static_cast<dtPolyRef>(end.polygon);
    Vector3 target = end.position;
    if (partial) {
        bool over = false;
        // A partial path cannot run to the goal, so it is aimed at the point of its last polygon
        // closest to the goal.
        q.closestPointOnPoly(last, raw(end.position), &target.x, &over);
    }
    int cornerCount = 0;
    const dtStatus straight =
        q.findStraightPath(raw(start.position), raw(target), impl_->polys.data(), polyCount,
                           impl_->corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return path;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;

    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &impl_->corners[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    // Snapping may have carried the end a long way from the destination (a point in the middle
    // of a lake, seen with a ground-only mask); that is not arriving.
    const float reach = settings_.agentRadius + settings_.cellSize * 2.0f;
    // With a radius of 0.5 and cells of 0.2 the reach is 0.9, so a destination snapped 1.5
    // sideways gives Partial. Height is ignored, so a point above the ground can still be
    // Complete.
    if (!partial && horizontalDistance(end.position, to) > reach) partial = true;
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return path;
}

std::optional<NavMeshHit> NavMesh::samplePosition(const Vector3& point, float maxDistance,
                                                  int areaMask) const {
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!impl_ || !(maxDistance > 0.0f)) return std::nullopt;
    const dtQueryFilter filter = filterFor(areaMask);
    const Vector3 extents{maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    if (dtStatusFailed(impl_->query->findNearestPoly(raw(point), raw(extents), &filter, &ref, &nearest.x)) ||
        ref == 0) {
        return std::nullopt;
    }
    NavMeshHit hit;
    hit.position = nearest;
    hit.distance = Vector3::distance(point, nearest);
    // The search covers a cube, whose corners lie farther out than maxDistance. With a limit of 4,
    // a point found 3 away on both x and z is about 4.24 off and is dropped.
    if (hit.distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    impl_->mesh->getPolyArea(ref, &area);
    hit.area = area;
    hit.hit = true;
    return hit;
}

std::optional<NavMeshHit> NavMesh::raycast(const Vector3& from, const Vector3& to, int areaMask) const {
    const NavMeshLocation start = locate(from, areaMask);
    // walkRay requires finite end points. A valid start also means there is a mesh.
    if (!start.valid() || !std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z))
        return std::nullopt;
    const dtQueryFilter filter = filterFor(areaMask);
    const NavRayWalk walk =
        walkRay(*impl_->mesh, filter, start.polygon, raw(start.position), raw(to), impl_->polygons);
    if (walk.end == NavRayWalk::End::Broken) {
        // exchange returns the previous value, so only the first cast that finds the mesh broken
        // logs it, even if casts run on several threads.
        if (!impl_->brokenLogged.exchange(true)) {
            Log::error("Navigation mesh broken: a straight line over it crossed more than its " +
                       std::to_string(impl_->polygons) + " polygons; its ray casts find nothing");
        }
        return std::nullopt;
    }
    // The line missed even the starting polygon, so there is no last polygon to take a height or
    // an area from.
    if (walk.steps == 0) return std::nullopt;
    NavMeshHit hit;
    // A walk that ended as Lost counts as a hit too, so a hit can come with a zero normal.
    hit.hit = walk.end != NavRayWalk::End::Reached;
    // t is measured from the snapped start, not from the point passed in: from (0,0,0) to (10,0,0)
    // with t = 0.4 the position is (4,0,0). The height is then taken from the surface there, or
    // stays on the straight line if Detour has none.
    hit.position = start.position + (to - start.position) * walk.t;
    const auto last = static_cast<dtPolyRef>(walk.last);
    float height = hit.position.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(last, raw(hit.position), &height)))
        hit.position.y = height;
    hit.distance = Vector3::distance(start.position, hit.position);
    hit.normal = walk.end == NavRayWalk::End::Wall ? Vector3{walk.normal[0], walk.normal[1], walk.normal[2]}
                                                   : Vector3::zero();
    unsigned char area = 0;
    impl_->mesh->getPolyArea(last, &area);
    hit.area = area;
    return hit;
}

NavMeshLocation NavMesh::moveAlongSurface(const NavMeshLocation& from, const Vector3& to,
                                          int areaMask) const {
    // A caller may hold a location from before a rebuild. One whose polygon this mesh does not
    // recognise yields an empty location instead of a move.
    if (!impl_ || !from.valid() || !impl_->mesh->isValidPolyRef(static_cast<dtPolyRef>(from.polygon)))
        return {};
    const dtQueryFilter filter = filterFor(areaMask);
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    Vector3 result = from.position;
    // On failure the old location is returned unchanged, so whoever is moving stays put. The count
    // is tested because the last visited polygon is read below.
    if (dtStatusFailed(impl_->query->moveAlongSurface(static_cast<dtPolyRef>(from.polygon),
                                                      raw(from.position), raw(to), &filter, &result.x,
                                                      visited, &visitedCount, kMaxVisited)) ||
        visitedCount == 0) {
        return from;
    }
    NavMeshLocation out;
    out.polygon = visited[visitedCount - 1];
    // Detour slides the point in the ground plane without settling it on the surface, so the
    // height is looked up on the polygon where the move ended.
    float height = result.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[visitedCount - 1], &result.x, &height)))
        result.y = height;
    out.position = result;
    return out;
}

}  // namespace engine
