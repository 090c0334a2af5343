#include "scenes/prefabs/decor_prefab.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "vehicles/rotate_script.hpp"
#include "vehicles/unparent_script.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

constexpr float kMastHeight = 9.0f;
constexpr float kMastWidth = 0.35f;
constexpr float kBladeLength = 3.2f;
constexpr float kSpinDegreesPerSecond = 90.0f;

struct Spot {
    int gx, gz;      // the block, in blocks from the centre
    Vector3 offset;  // from the block's centre on its roof
};
// Near the first patrol route, by the harbour and at the city's far corners.
constexpr Spot kSpots[] = {
    {1, 2, {-12, 0, -10}}, {4, -1, {10, 0, 8}}, {-4, 3, {-8, 0, 6}}, {-2, -4, {6, 0, -12}}};

engine::GameObject& part(engine::Scene& s, const std::string& name, engine::GameObject& parent, Vector3 at,
                         Vector3 size, const engine::MaterialPtr& paint) {
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, paint);
    return o;
}

// A turbine facing along +x: the mast, and on top the housing with its three-bladed rotor, which
// spins about the shaft (its local x). The housing is built on the mast, where it sits, and is
// detached from it when created: under the mast's stretched scale the turning rotor would shear.
void turbine(engine::Scene& s, engine::GameObject& parent, const std::string& name, Vector3 at) {
    const auto white = paintOf("TurbineWhite", engine::Color::hex(0xE6EAEE));
    const auto grey = paintOf("TurbineGrey", engine::Color::hex(0x9AA3AB));
    auto& root = s.createObject(name, &parent);
    root.transform().setPosition(at);
    auto& mast = part(s, "Mast", root, {0, kMastHeight / 2, 0}, {kMastWidth, kMastHeight, kMastWidth}, grey);
    auto& head = s.createObject(name + "Head", &mast);
    head.transform().setLocalPosition({0, 0.5f, 0});
    head.transform().setLocalScale({1.0f / kMastWidth, 1.0f / kMastHeight, 1.0f / kMastWidth});
    head.addComponent<UnparentScript>();
    part(s, "Housing", head, {0, 0, 0}, {1.4f, 0.6f, 0.6f}, white);
    auto& rotor = s.createObject("Rotor", &head);
    rotor.transform().setLocalPosition({0.8f, 0, 0});
    rotor.addComponent<RotateScript>().speed = kSpinDegreesPerSecond;
    part(s, "Hub", rotor, {0, 0, 0}, {0.3f, 0.45f, 0.45f}, grey);
    for (int i = 0; i < 3; ++i) {
        auto& arm = s.createObject("Blade" + std::to_string(i), &rotor);
        arm.transform().setLocalEulerAngles({120.0f * static_cast<float>(i), 0, 0});
        part(s, "Vane", arm, {0, kBladeLength / 2, 0}, {0.08f, kBladeLength, 0.35f}, white);
    }
}
}  // namespace

engine::GameObject& rooftopTurbines(engine::Scene& s, engine::GameObject& city) {
    using L = CityLayout;
    auto& holder = s.createObject("Rooftops", &city);
    int n = 0;
    for (const Spot& spot : kSpots) {
        const int index =
            (spot.gx + L::kBlocksPerSide) * 2 * L::kBlocksPerSide + (spot.gz + L::kBlocksPerSide);
        engine::GameObject* block = nullptr;
        for (engine::Transform* t : city.transform().children())
            if (t->gameObject().name() == "Block" + std::to_string(index)) block = &t->gameObject();
        if (block == nullptr) continue;
        // A block's box stands on the ground: its roof is twice its centre's height.
        const Vector3 centre = block->transform().position();
        turbine(s, holder, "WindTurbine" + std::to_string(++n),
                {centre.x + spot.offset.x, centre.y * 2.0f, centre.z + spot.offset.z});
    }
    return holder;
}

}  // namespace patrol::prefab
