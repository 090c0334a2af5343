#pragma once
// The city's surfaces and street furniture: the streets' markings on the ground, the water of
// the harbour, façades in warm and cool colours, towers and plant on the roofs, street lights
// and trees along the pavements, whose lamps light up after dark. Only looks: nothing here
// collides or is walked on.
#include "platform/core/scene.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// Dresses the city built by prefab::city (its root).
void dressCity(engine::Scene& s, engine::GameObject& root);
/// Gives the open sea its water.
void dressSea(engine::GameObject& root);

}  // namespace patrol::prefab
