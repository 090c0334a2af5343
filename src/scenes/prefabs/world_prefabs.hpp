#pragma once
// Builders for the gameplay scene's world: the city and the sea, vehicles, the player rig.
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// The city's layout: streets every `kBlockPitch` metres along x and z through the origin, blocks
/// between them, and the harbour water east of `kWaterStartX`.
struct CityLayout {
    static constexpr float kBlockPitch = 60.0f;
    static constexpr float kStreetWidth = 20.0f;
    static constexpr int kBlocksPerSide = 5;  // blocks from the centre to each edge
    static constexpr float kWaterStartX = 320.0f;
    static constexpr float kWaterEndX = 720.0f;
    /// How deep the harbour is under its surface (y = 0).
    static constexpr float kHarbourDepth = 6.0f;
    static constexpr float kHalfExtent = kBlockPitch * kBlocksPerSide;
    /// Centre lines of the streets running along z (their x) and along x (their z).
    static std::vector<float> streetLines();
};

/// A solid box `size` round `centre` under `parent`, on `layer`, that the navigation mesh counts
/// as ground of `area`: the streets' ground and blocks, the quay, the sea, the island's slabs.
engine::GameObject& solidBox(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                             engine::Vector3 centre, engine::Vector3 size, int area, int layer);

/// The city: ground, blocks and harbour water, with navigation areas marked.
engine::GameObject& city(engine::Scene& s);
/// The open sea of dog mode.
engine::GameObject& sea(engine::Scene& s);

/// A four-wheeled car of the car-physics package, at rest at `pos` facing `yaw`.
engine::GameObject& car(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                        engine::Vector3 pos, float yaw, float maxSpeedKmh = 120.0f);
/// Lets a wheeled vehicle feel the city's kerbs (a jolt and a thump), its axles `axle` metres
/// before and behind its origin.
void kerbBumps(engine::GameObject& vehicle, float axle);
/// A motorbike: a narrow car body on four close wheels (steady without a rider's balance),
/// drawn as bike model `model` (0 to 4).
engine::GameObject& bike(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                         int model = 0);
/// A speed boat floating on the harbour, driven by its propeller and rudder, its pilot aboard.
engine::GameObject& boat(engine::Scene& s, const std::string& name, engine::GameObject* parent);
/// A police dog's body.
engine::GameObject& dog(engine::Scene& s, const std::string& name, engine::GameObject* parent);

}  // namespace patrol::prefab
