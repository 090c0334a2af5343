#pragma once
// The jetties of the boat levels: where a step of boat mode is played on foot (gunmen to stop,
// a gang waiting at the end of a chase), the level builds a jetty on piles round its points, a
// little over the water, on the navigation mesh. The boat lines up at its "Berth" (on the water
// off the side that faces where the boat comes from) and comes straight in to its "Landing" (the
// deck's edge there), where the officer steps over from the bow.
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// Height of a jetty's deck over the water (the boat's deck is 0.8 m over it).
inline constexpr float kPierTop = 0.3f;
/// How far off a jetty's side its berth lies, metres: from there a boat comes straight in, bow
/// first, so that the officer steps from the bow onto the deck.
inline constexpr float kBerthOffset = 12.0f;

/// True when `at` is on the harbour's water, off the quay.
bool onHarbour(engine::Vector3 at);

/// A jetty round `points` (on the harbour), its berth on the side facing `from`.
engine::GameObject& pier(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                         const std::vector<engine::Vector3>& points, engine::Vector3 from);

}  // namespace patrol::prefab
