#pragma once
// Small navigation layouts shared by the navigation tests: a 40 m square of ground with a wall,
// a U-shaped canal of water, and a walled-in yard that cannot be entered.
#include <algorithm>
#include <vector>

#include "platform/navigation/nav_mesh.hpp"

namespace navtest {

using engine::Vector3;
using engine::NavAreas::kNotWalkable;
using engine::NavAreas::kWalkable;
using engine::NavAreas::kWater;

struct RectXZ {
    float minX, minZ, maxX, maxZ;
    bool contains(const Vector3& p, float margin = 0.0f) const {
        return p.x >= minX - margin && p.x <= maxX + margin && p.z >= minZ - margin && p.z <= maxZ + margin;
    }
};

inline engine::NavMeshBuildSettings smallSettings() {
    engine::NavMeshBuildSettings s;
    s.tileSize = 16.0f;  // several tiles, so paths cross tile seams
    return s;
}

inline void addGround(engine::NavMeshSource& src) {
    src.addQuad({0, 0, 0}, 40, 40, kWalkable);
}

/// A wall 2 m thick and 16 m long across the middle, along z.
inline const RectXZ kWall{-1.0f, -8.0f, 1.0f, 8.0f};
inline engine::NavMeshSource groundWithWall() {
    engine::NavMeshSource src;
    addGround(src);
    src.addBox({0, 1.5f, 0}, {2, 3, 16}, kNotWalkable);
    return src;
}

/// A canal shaped like a U: down the left side, across the top, down the right side.
inline const std::vector<RectXZ> kCanal = {{-16, -16, -8, 16}, {-16, 8, 16, 16}, {8, -16, 16, 16}};
inline engine::NavMeshSource groundWithCanal() {
    engine::NavMeshSource src;
    addGround(src);
    for (const RectXZ& r : kCanal) {
        src.addQuad({(r.minX + r.maxX) * 0.5f, 0, (r.minZ + r.maxZ) * 0.5f}, r.maxX - r.minX, r.maxZ - r.minZ,
                    kWater);
    }
    return src;
}
inline bool inCanal(const Vector3& p, float margin) {
    return std::any_of(kCanal.begin(), kCanal.end(), [&](const RectXZ& r) { return r.contains(p, margin); });
}

/// A yard from (5, 5) to (15, 15) closed on all four sides by 3 m walls.
inline engine::NavMeshSource groundWithWalledYard() {
    engine::NavMeshSource src;
    addGround(src);
    src.addBox({10, 1.5f, 4.5f}, {12, 3, 1}, kNotWalkable);
    src.addBox({10, 1.5f, 15.5f}, {12, 3, 1}, kNotWalkable);
    src.addBox({4.5f, 1.5f, 10}, {1, 3, 12}, kNotWalkable);
    src.addBox({15.5f, 1.5f, 10}, {1, 3, 12}, kNotWalkable);
    return src;
}

/// Points every `step` metres along the path, corners included.
inline std::vector<Vector3> samplesAlong(const std::vector<Vector3>& corners, float step = 0.25f) {
    std::vector<Vector3> out;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float len = Vector3::distance(corners[i - 1], corners[i]);
        const int n = std::max(1, static_cast<int>(len / step));
        for (int k = 0; k <= n; ++k) {
            out.push_back(
                Vector3::lerp(corners[i - 1], corners[i], static_cast<float>(k) / static_cast<float>(n)));
        }
    }
    return out;
}

}  // namespace navtest
