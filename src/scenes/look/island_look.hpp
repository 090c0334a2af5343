#pragma once
// How dog mode's island looks: grass with a sandy beach along its shore, trees in clumps along
// the beach and round the yards, the sheds in façade colours under dark roofs, a jetty and lamps.
// Only looks: nothing here collides, so the island plays as it is built by prefab::dogIsland.
#include "platform/core/scene.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// Dresses `island` (its "Ground" and "Shed..." children, built by prefab::dogIsland).
void dressIsland(engine::Scene& s, engine::GameObject& island);

}  // namespace patrol::prefab
