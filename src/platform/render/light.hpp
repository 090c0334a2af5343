#pragma once
// A point light (the flashing lamps of police vehicles, street lights at night) or a spot light
// (headlights, the lamps' glow on the road). The sun is the render settings' directional light,
// not a component. A light shines while its object is active and it is enabled, so the police
// lamps flash by going on and off; a night light shines only when the game's clock says it is
// dark. Point lights light the corners of what they shine on; a few spot lights light each
// pixel, so a headlight draws its pool on a road that is one large face.
#include "platform/core/component.hpp"
#include "platform/math/color.hpp"

namespace engine {

class Light final : public Behaviour {
public:
    Color color = Color::white();
    /// Brightness at the light; it falls to nothing at `range` metres.
    float intensity = 1.0f;
    float range = 10.0f;
    /// A street light: it shines only after dark (by the render settings' night amount, which
    /// also dims it in at dusk).
    bool nightOnly = false;
    /// A spot light's cone, degrees across, along the object's forward; 0 is a point light.
    float spotAngle = 0.0f;
};

}  // namespace engine
