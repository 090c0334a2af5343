#pragma once
// How the HUD and the panels look, applied once the scene's interface is built: buttons as
// rounded plates (the main action police blue, danger red, the rest dark grey) with white icons,
// cards under the panels with bold titles, the health bar with its heart, the timer with its
// clock, and the minimap top right. Only looks: names, hierarchy and bindings stay as built.
#include "platform/core/scene.hpp"

namespace engine {
class Minimap;
}

namespace patrol::prefab {

/// Styles the "HUD" and "Panels" canvases of `s`; `map` (may be null) feeds the minimap picture.
void styleInterface(engine::Scene& s, engine::Minimap* map);

}  // namespace patrol::prefab
