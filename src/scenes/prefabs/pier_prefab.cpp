/*
 * Builds a jetty sized to fit a set of points, with two marker objects that tell a boat where to
 * line up and where to land. pier() measures the points, lays one box that serves as collider,
 * mesh and walkable navigation surface, and sets piles under its long sides. It then picks the
 * side facing the boat's approach and places the markers there. The water surface is taken as y =
 * 0 throughout, and the deck is always aligned with the world axes.
 */
#include "scenes/prefabs/pier_prefab.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"
#include "platform/navigation/nav_mesh_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/world_prefabs.hpp"

namespace patrol::prefab {

namespace {
constexpr float kMargin = 5.0f;      // deck round the outermost point
constexpr float kMinLength = 16.0f;  // along x
constexpr float kMinWidth = 10.0f;   // along z
constexpr float kDeckThickness = 0.4f;
constexpr float kPileSpacing = 6.0f;

std::shared_ptr<engine::Material> paintOf(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>(name);
    m->setColor(c);
    return m;
}
}  // namespace

bool onHarbour(engine::Vector3 at) {
    // Only x is tested, and the half metre keeps points right at the quay's edge from counting as
    // water.
    return at.x > CityLayout::kWaterStartX + 0.5f && at.x < CityLayout::kWaterEndX;
}

engine::GameObject& pier(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                         const std::vector<engine::Vector3>& points, engine::Vector3 from) {
    // Both materials are static and shared by all jetties, so recolouring one at run time would
    // recolour every jetty.
    static const auto planks = paintOf("PierDeck", engine::Color::hex(0x8A6A48));
    static const auto piles = paintOf("PierPile", engine::Color::hex(0x4A3A2C));
    // The bounds start inside out, so the first point sets all four. With no points the centre
    // works out as 0 and the minimum sizes apply, which gives a 16 by 10 m deck at the origin.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const engine::Vector3& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    }
    const float cx = (x0 + x1) / 2.0f, cz = (z0 + z1) / 2.0f;
    // Points spanning 12 m along x and 2 m along z give a deck of 22 by 12 m.
    const float length = std::max(kMinLength, x1 - x0 + 2.0f * kMargin);
    const float width = std::max(kMinWidth, z1 - z0 + 2.0f * kMargin);

    auto& o = s.createObject(name, &parent);
    // The box is centred on its position, so half the thickness is taken off to bring its top
    // surface to exactly kPierTop.
    o.transform().setPosition({cx, kPierTop - kDeckThickness / 2.0f, cz});
    const engine::Vector3 size{length, kDeckThickness, width};
    o.addComponent<engine::BoxCollider>().setSize(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, planks).castShadows = true;
    auto& nav = o.addComponent<engine::NavMeshGeometry>();
    nav.shape = engine::NavMeshGeometry::Shape::Box;
    nav.size = size;
    nav.area = engine::NavAreas::kWalkable;
    // Piles down to the harbour's bed, along both long sides.
    const float pileHeight = CityLayout::kHarbourDepth + kPierTop;
    // A 22 m deck gets 3 + 1 = 4 piles a side, about 7.1 m apart. At least two are needed because
    // the spacing below divides by count - 1.
    const int count = std::max(2, static_cast<int>(length / kPileSpacing) + 1);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const float x =
            -length / 2.0f + 0.4f + (length - 0.8f) * static_cast<float>(i) / static_cast<float>(count - 1);
        for (const float z : {-width / 2.0f + 0.4f, width / 2.0f - 0.4f}) {
            auto& pile = s.createObject("Pile" + std::to_string(++n), &o);
            // Measured from the middle of the deck, so each pile's top is hidden inside the planks
            // and its foot ends 0.2 m below the bed. Piles have a renderer only: no collider and
            // no navigation shape.
            pile.transform().setLocalPosition({x, -pileHeight / 2.0f, z});
            pile.transform().setLocalScale({0.35f, pileHeight / 2.0f, 0.35f});  // the cylinder is 2 m tall
            pile.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, piles);
        }
    }
    // The side that faces where the boat comes from takes it alongside.
    const engine::Vector3 toFrom{from.x - cx, 0.0f, from.z - cz};
    engine::Vector3 normal;
    float half = 0.0f;
    // Dividing by the deck's size finds the side that a line from the centre to the boat crosses.
    // On a 22 by 12 m deck, an approach 15 m off in x and 10 m in z gives 0.68 against 0.83, so
    // the z side wins although x is farther. A tie goes to the x side.
    if (std::fabs(toFrom.x) / length >= std::fabs(toFrom.z) / width) {
        normal = {toFrom.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
        half = length / 2.0f;
    } else {
        normal = {0.0f, 0.0f, toFrom.z >= 0.0f ? 1.0f : -1.0f};
        half = width / 2.0f;
    }
    const engine::Vector3 edge{cx + normal.x * half, 0.0f, cz + normal.z * half};
    auto& berth = s.createObject("Berth", &o);
    berth.transform().setPosition(edge + normal * kBerthOffset);
    auto& landing = s.createObject("Landing", &o);
    // One metre in from the edge and at deck height, straight across from the berth, so the run
    // between the two is square to the side.
    landing.transform().setPosition(edge - normal * 1.0f + engine::Vector3{0, kPierTop, 0});
    return o;
}

}  // namespace patrol::prefab
