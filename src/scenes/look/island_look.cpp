/*
 * Adds scenery to an island that is already built: it recolours the ground, lays sand, roofs and
 * plants round the sheds, then sets trees along the shore and a jetty to the north. Positions come
 * from the island's constants and the sheds' colliders, and a hash of small counters varies the
 * trees, so each run gives the same island. The sheds must be collected before planting, since
 * yard trees become children of the island itself.
 */
#include "scenes/look/island_look.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/prefabs/dog_prefab.hpp"

namespace patrol::prefab {

namespace {

using engine::Color;
using engine::Vector3;

constexpr float kBeach = 16.0f;  // width of the sand along the shore

engine::MaterialPtr material(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>(name, "Standard");
    m->setColor(c);
    return m;
}

// A flat or solid look without a collider: a unit cube stretched to `size`.
engine::GameObject& block(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                          Vector3 centre, Vector3 size, const engine::MaterialPtr& m) {
    auto& o = s.createObject(name, &parent);
    o.transform().setPosition(centre);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, m);
    return o;
}

// The scale is the same on all three axes, so a model keeps its proportions.
void prop(engine::Scene& s, const std::string& name, engine::GameObject& parent, Vector3 at, float yaw,
          const char* model, float scale = 1.0f) {
    auto& o = s.createObject(name, &parent);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.transform().setLocalScale({scale, scale, scale});
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder).model = model;
}

// A small stable hash, for the trees' spread.
unsigned mix(unsigned a, unsigned b) {
    unsigned h = a * 73856093u ^ b * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Maps a hash to 0 up to 0.999 in steps of 0.001: 12345 leaves 345 and gives 0.345. Callers shift
// the hash first to draw several different values from it.
float unit(unsigned h) {
    return static_cast<float>(h % 1000u) / 1000.0f;
}

}  // namespace

void dressIsland(engine::Scene& s, engine::GameObject& island) {
    using I = DogIsland;
    const Vector3 c = I::kCentre;
    const float half = I::kSide / 2.0f;
    // The height of the grass, on which sand, trees and jetty are all based.
    const float top = I::kHeight;
    const auto grass = material("IslandGrass", Color::hex(0x5E8C4A));
    const auto sand = material("IslandSand", Color::hex(0xD8C89A));
    std::array<engine::MaterialPtr, 3> walls = {material("ShedWall", Color::hex(0xC8B8A0)),
                                                material("ShedWall", Color::hex(0x9AA6B0)),
                                                material("ShedWall", Color::hex(0xD6C9B5))};
    const auto roof = material("ShedRoof", Color::hex(0x5A3E36));
    const auto boards = material("Jetty", Color::hex(0x8A6A48));

    for (engine::Transform* t : island.transform().children()) {
        engine::GameObject& o = t->gameObject();
        auto* r = o.getComponent<engine::MeshRenderer>();
        if (r == nullptr) continue;
        if (o.name() == "Ground") r->setSharedMaterial(grass);
    }

    // The beach: a band of sand just over the grass along each shore.
    auto& beach = s.createObject("Beach", &island);
    // Half the sand's thickness of 0.04, so its underside meets the grass and its top lies just
    // above, where it is not lost in the ground. The bands overlap in the corners at one height
    // and in one material.
    const float y = top + 0.02f;
    block(s, "North", beach, {c.x, y, c.z + half - kBeach / 2}, {I::kSide, 0.04f, kBeach}, sand);
    block(s, "South", beach, {c.x, y, c.z - half + kBeach / 2}, {I::kSide, 0.04f, kBeach}, sand);
    block(s, "East", beach, {c.x + half - kBeach / 2, y, c.z}, {kBeach, 0.04f, I::kSide}, sand);
    block(s, "West", beach, {c.x - half + kBeach / 2, y, c.z}, {kBeach, 0.04f, I::kSide}, sand);

    // The sheds in façade colours under a dark roof, with plant on the bigger ones.
    // Taken first: the trees round the yards join the island's children as they are placed.
    std::vector<engine::GameObject*> sheds;
    // The test matches names that begin with "Shed": "Shed2" counts, "OldShed" does not.
    for (engine::Transform* t : island.transform().children())
        if (t->gameObject().name().rfind("Shed", 0) == 0) sheds.push_back(&t->gameObject());
    int n = 0;
    for (engine::GameObject* shed : sheds) {
        engine::GameObject& o = *shed;
        const auto* box = o.getComponent<engine::BoxCollider>();
        // The collider gives the shed's measurements. Without one the shed keeps its look, gets no
        // trees and does not use up a wall colour.
        if (box == nullptr) continue;
        if (auto* r = o.getComponent<engine::MeshRenderer>()) r->setSharedMaterial(walls[n % walls.size()]);
        const Vector3 size = box->size();
        const Vector3 at = o.transform().position();
        // The slab is 0.3 thick, so lifting its centre by 0.15 rests it on the walls, and 0.8 more
        // in each direction makes eaves of 0.4. The plant below stands at 0.3, on the slab's top.
        block(s, "Roof", o, {at.x, at.y + size.y / 2 + 0.15f, at.z}, {size.x + 0.8f, 0.3f, size.z + 0.8f},
              roof);
        if (size.x * size.z > 150.0f)
            prop(s, "Plant", o, {at.x, at.y + size.y / 2 + 0.3f, at.z}, 0, "rooftop_unit");
        // Trees round the yard, clear of its walls.
        for (unsigned k = 0; k < 4; ++k) {
            // About a quarter turn per tree plus less than one radian of shift. Neighbours
            // therefore stay at least 0.57 radians apart and cannot swap places.
            const float a = 1.57f * static_cast<float>(k) + unit(mix(static_cast<unsigned>(n), k));
            // Radii of the ellipse the trees stand on: a shed of 12 by 8 gives 12 and 10.
            const float rx = size.x / 2 + 6.0f, rz = size.z / 2 + 6.0f;
            prop(s, "Tree", island, {at.x + rx * std::cos(a), top, at.z + rz * std::sin(a)},
                 360.0f * unit(mix(k, 7u + static_cast<unsigned>(n))), "tree",
                 0.9f + 0.4f * unit(mix(k, 3u)));
        }
        ++n;
    }

    // Clumps of trees just inside the beach, round the whole shore.
    auto& woods = s.createObject("Trees", &island);
    int tree = 0;
    for (unsigned side = 0; side < 4; ++side) {
        for (float along = -half + 20.0f; along < half - 20.0f; along += 14.0f) {
            // The 1000 keeps the number positive, since converting a negative float to unsigned is
            // undefined.
            const unsigned h = mix(side, static_cast<unsigned>(along + 1000.0f));
            if (h % 3u == 0u) continue;  // gaps between the clumps
            // Between 20 and 34 in from the shore. The sand ends at 16, so each tree stands at
            // least 4 inside the grass.
            const float in = kBeach + 4.0f + 14.0f * unit(h >> 4);
            // At most 2.5 either way against a step of 14, so neighbours along a side stay about 9
            // apart or more.
            const float jitter = 5.0f * (unit(h >> 8) - 0.5f);
            Vector3 at;
            // Sides run north, south, east, west, like the beach bands; `in` is always measured
            // towards the centre.
            switch (side) {
                case 0:
                    at = {c.x + along + jitter, top, c.z + half - in};
                    break;
                case 1:
                    at = {c.x + along + jitter, top, c.z - half + in};
                    break;
                case 2:
                    at = {c.x + half - in, top, c.z + along + jitter};
                    break;
                default:
                    at = {c.x - half + in, top, c.z + along + jitter};
                    break;
            }
            // The number rises only for trees that are placed, so the names have no gaps.
            prop(s, "Tree" + std::to_string(tree++), woods, at, 360.0f * unit(h >> 12), "tree",
                 0.8f + 0.6f * unit(h >> 16));
        }
    }

    // A jetty out into the sea on the north shore, with a lamp at its end.
    auto& jetty = s.createObject("Jetty", &island);
    // The boards are 26 long about a point 12 offshore, so they reach from 1 inside the shore to
    // 25 beyond it. Their top is 0.05 above the grass, just over the sand's 0.04.
    block(s, "Boards", jetty, {c.x + 40.0f, top - 0.1f, c.z + half + 12.0f}, {4.0f, 0.3f, 26.0f}, boards);
    prop(s, "Lamp", jetty, {c.x + 41.6f, top, c.z + half + 24.0f}, 180.0f, "street_light");
}

}  // namespace patrol::prefab
