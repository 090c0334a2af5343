/*
 * Dresses a city that is already built, finding its parts by child name or by the "Building" tag.
 * Façades, towers and roof units are picked from a hash of each block's grid cell, so the same
 * layout gives the same city each time. Added objects hang from one "CityDetails" object, except
 * the lamps, which hang from their poles. Nothing checks for an earlier run, so a second call on
 * the same root would add a second set.
 */
#include "scenes/look/city_look.hpp"

#include <array>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/prefabs/world_prefabs.hpp"

namespace patrol::prefab {

namespace {

using engine::Color;
using engine::Vector3;

// Warm and cool façades.
constexpr std::array<Color, 6> kFacades = {Color::hex(0xC8B8A0), Color::hex(0xB0A48E), Color::hex(0x9AA6B0),
                                           Color::hex(0xD6C9B5), Color::hex(0xB9A089), Color::hex(0xA9B2A4)};

// The warm light of the street lamps at night.
constexpr Color kLampLight{1.0f, 0.82f, 0.55f, 1.0f};

engine::MaterialPtr material(const char* name, const char* shader, Color c) {
    auto m = std::make_shared<engine::Material>(name, shader);
    m->setColor(c);
    return m;
}

// A small stable hash of a block's grid position, for its variations.
unsigned mix(int a, int b) {
    // Working in unsigned lets negative inputs and oversized products wrap in a defined way, where
    // signed overflow would be undefined. The shifts fold high bits into the low ones that the
    // callers' remainders read.
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

engine::GameObject& prop(engine::Scene& s, const std::string& name, engine::GameObject& parent, Vector3 at,
                         float yaw, const char* model) {
    auto& o = s.createObject(name, &parent);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).model = model;
    return o;
}

void paint(engine::GameObject* o, const engine::MaterialPtr& m) {
    if (o == nullptr) return;
    if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setSharedMaterial(m);
}

// Looks at direct children only. A missing name gives null, which paint() accepts, so a city
// without a quay just skips that step.
engine::GameObject* child(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* t : root.transform().children())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

}  // namespace

void dressCity(engine::Scene& s, engine::GameObject& root) {
    using L = CityLayout;
    paint(child(root, "Ground"), material("Streets", "Streets", Color::hex(0xA7A39C)));
    paint(child(root, "Quay"), material("Quay", "Standard", Color::hex(0xA7A39C)));
    paint(child(root, "Water"), material("Harbour", "Water", Color::hex(0x2E6F9E)));

    std::array<engine::MaterialPtr, kFacades.size()> facades;
    // One material per colour is shared by blocks and towers, so changing it later recolours
    // everything that wears it.
    for (size_t i = 0; i < kFacades.size(); ++i) facades[i] = material("Facade", "Facade", kFacades[i]);
    auto& details = s.createObject("CityDetails", &root);
    // Each block's façade colour, a tower on some roofs for a varied skyline, plant on the rest.
    for (engine::Transform* t : root.transform().children()) {
        engine::GameObject& block = t->gameObject();
        if (block.tag() != "Building") continue;
        const Vector3 c = block.transform().position();
        const auto* box = block.getComponent<engine::MeshRenderer>();
        if (box == nullptr) continue;
        // The 100 keeps the value positive, so the cast rounds down on both sides of the origin.
        // Half a pitch either side gives 99.5 and 100.5, hence cells 99 and 100; without it both
        // would truncate to 0.
        const int gx = static_cast<int>(c.x / L::kBlockPitch + 100.0f);
        const int gz = static_cast<int>(c.z / L::kBlockPitch + 100.0f);
        const unsigned h = mix(gx, gz);
        paint(&block, facades[h % facades.size()]);
        const float roof = c.y * 2.0f;  // blocks stand on the ground, centred half way up
        if (h % 3 == 0) {
            // Heights run from 6 to 21 in steps of 3. Each choice reads the hash from a different
            // bit, so height, side and colour do not simply follow one another.
            const float towerHeight = 6.0f + static_cast<float>((h >> 4) % 6) * 3.0f;
            auto& tower = s.createObject("Tower", &details);
            const float dx = ((h >> 8) % 2 == 0 ? -1.0f : 1.0f) * 8.0f;
            // Half the height lifts the centre so the tower's foot rests on the roof: with the
            // roof at 20 and a height of 12, the centre is at 26 and the top at 32.
            tower.transform().setPosition({c.x + dx, roof + towerHeight / 2, c.z - 6.0f});
            tower.transform().setLocalScale({16, towerHeight, 16});
            tower.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube)
                .setSharedMaterial(facades[(h >> 12) % facades.size()]);
        }
        // Placed with or without a tower. A tower covers z from -14 to 2 about the block's centre,
        // so a unit at 10 stands behind it.
        prop(s, "RooftopUnit", details, {c.x + 9.0f, roof, c.z + 10.0f}, static_cast<float>(h % 4) * 90.0f,
             "rooftop_unit");
    }

    // Street lights and trees along the pavements, clear of the junctions.
    const float half = L::kHalfExtent;
    const float kerb = L::kStreetWidth / 2 - 1.2f;
    int n = 0;
    for (const float line : L::streetLines()) {
        for (float along = -half + L::kBlockPitch / 2; along < half; along += L::kBlockPitch) {
            for (const bool alongZ : {true, false}) {
                // The quay side of the last street stays open to the harbour.
                const float lightSide = line >= half - 1.0f ? -1.0f : 1.0f;
                // Turns a distance across the street and one along it into a world position, so
                // both street directions share the code below.
                auto at = [&](float across, float a) {
                    return alongZ ? Vector3{line + across, 0, a} : Vector3{a, 0, line + across};
                };
                const float face =
                    alongZ ? (lightSide > 0 ? -90.0f : 90.0f) : (lightSide > 0 ? 180.0f : 0.0f);
                auto& pole = prop(s, "StreetLight" + std::to_string(n), details, at(lightSide * kerb, along),
                                  face, "street_light");
                // The lamp under the head of the pole, over the road; on after dark.
                auto& lamp = s.createObject("Lamp", &pole);
                // Local to the pole, whose yaw points its +Z at the road: a pole at z = line +
                // kerb is turned 180 degrees, so 1.45 forward leads back towards the line.
                lamp.transform().setLocalPosition({0, 6.5f, 1.45f});
                auto& light = lamp.addComponent<engine::Light>();
                light.color = kLampLight;
                light.intensity = 1.3f;
                light.range = 18.0f;
                light.nightOnly = true;
                for (const float offset : {-15.0f, 15.0f})
                    prop(s, "Tree" + std::to_string(n), details, at(-lightSide * kerb, along + offset),
                         static_cast<float>(mix(n, static_cast<int>(offset)) % 360u), "tree");
                ++n;
            }
        }
    }
}

void dressSea(engine::GameObject& root) {
    for (engine::Transform* t : root.transform().children())
        paint(&t->gameObject(), material("Sea", "Water", Color::hex(0x2E6F9E)));
}

}  // namespace patrol::prefab
