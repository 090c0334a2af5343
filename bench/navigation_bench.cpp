// Navigation on a city-sized mesh: 1 km by 1 km of streets between 400 building blocks, with a
// river along one side. Reports the bake time and the cost of path queries between random
// street corners, and how many such queries fit in a 16 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/nav_mesh_cache.hpp"

namespace {

using engine::NavMesh;
using engine::Vector3;

constexpr float kCity = 1000.0f;
constexpr float kPitch = 50.0f;  // one block and its street
constexpr float kStreet = 14.0f;

engine::NavMeshSource citySource() {
    engine::NavMeshSource src;
    src.addQuad({0, 0, 0}, kCity, kCity, engine::NavAreas::kWalkable);
    src.addQuad({0, 0.0f, kCity * 0.5f - 30.0f}, kCity, 40.0f, engine::NavAreas::kWater);
    const int blocks = static_cast<int>(kCity / kPitch);
    for (int i = 0; i < blocks; ++i) {
        for (int j = 0; j < blocks - 2; ++j) {  // the last rows are the river bank
            const float x = -kCity * 0.5f + kPitch * (static_cast<float>(i) + 0.5f);
            const float z = -kCity * 0.5f + kPitch * (static_cast<float>(j) + 0.5f);
            const float h = 10.0f + static_cast<float>((i * 7 + j * 13) % 30);
            src.addBox({x, h * 0.5f, z}, {kPitch - kStreet, h, kPitch - kStreet},
                       engine::NavAreas::kNotWalkable);
        }
    }
    return src;
}

engine::NavMeshBuildSettings citySettings() {
    engine::NavMeshBuildSettings s;
    s.cellSize = 0.3f;
    s.tileSize = 64.0f;
    return s;
}

NavMesh& cityMesh() {
    static NavMesh mesh = [] {
        NavMesh m;
        m.bake(citySource(), citySettings());
        return m;
    }();
    return mesh;
}

/// A point in the middle of a street crossing, picked by a small fixed generator.
Vector3 streetPoint(std::uint32_t& seed) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int blocks = static_cast<int>(kCity / kPitch);
    const float x =
        -kCity * 0.5f + kPitch * static_cast<float>(1 + next() % static_cast<std::uint32_t>(blocks - 1));
    const float z =
        -kCity * 0.5f + kPitch * static_cast<float>(1 + next() % static_cast<std::uint32_t>(blocks - 3));
    return {x, 0, z};
}

void BM_CityBake(benchmark::State& state) {
    const engine::NavMeshSource src = citySource();
    engine::NavMeshBuildReport report;
    for (auto _ : state) {
        NavMesh mesh;
        report = mesh.bake(src, citySettings());
        benchmark::DoNotOptimize(report.polygons);
    }
    state.counters["tiles"] = report.tiles;
    state.counters["polygons"] = report.polygons;
    state.counters["bake_ms"] = report.milliseconds;
}
BENCHMARK(BM_CityBake)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a level load pays when the city's mesh is in the cache: hashing the geometry, reading the
// file and handing the tiles to Detour, on the loading thread alone (no workers are involved).
void BM_CityLoadFromCache(benchmark::State& state) {
    const engine::NavMeshSource src = citySource();
    const std::string folder = "/tmp/pc-nav-bench-" + std::to_string(::getpid());
    const std::uint64_t key = engine::NavMeshCache::keyOf(src, citySettings());
    engine::NavMeshCache::write(cityMesh(), key, folder);
    engine::NavMeshCache::Result result;
    for (auto _ : state) {
        NavMesh mesh;
        result = engine::NavMeshCache::bake(mesh, src, citySettings(), {folder}, "");
        benchmark::DoNotOptimize(mesh.isBuilt());
    }
    if (result.origin != engine::NavMeshCache::Origin::Loaded)
        state.SkipWithError("the cached mesh was not used");
    state.counters["tiles"] = result.report.tiles;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CityLoadFromCache)->Unit(benchmark::kMillisecond);

void BM_CityPathQueries(benchmark::State& state) {
    NavMesh& mesh = cityMesh();
    std::vector<std::pair<Vector3, Vector3>> pairs;
    std::uint32_t seed = 12345u;
    for (int i = 0; i < 1000; ++i) pairs.emplace_back(streetPoint(seed), streetPoint(seed));
    int complete = 0;
    double corners = 0.0;
    for (auto _ : state) {
        complete = 0;
        corners = 0.0;
        for (const auto& [from, to] : pairs) {
            const auto path =
                mesh.calculatePath(from, to, engine::NavAreas::maskOf(engine::NavAreas::kWalkable));
            complete += path.status == engine::NavMeshPathStatus::Complete ? 1 : 0;
            corners += static_cast<double>(path.corners.size());
        }
        benchmark::ClobberMemory();
    }
    state.counters["complete_of_1000"] = complete;
    state.counters["mean_corners"] = corners / 1000.0;
    state.counters["us_per_query"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_CityPathQueries)->Unit(benchmark::kMillisecond);

void BM_CitySamplePosition(benchmark::State& state) {
    NavMesh& mesh = cityMesh();
    std::uint32_t seed = 777u;
    std::vector<Vector3> points;
    for (int i = 0; i < 1000; ++i) points.push_back(streetPoint(seed) + Vector3{3, 1, -2});
    for (auto _ : state) {
        for (const Vector3& p : points) benchmark::DoNotOptimize(mesh.samplePosition(p, 2.0f));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CitySamplePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
