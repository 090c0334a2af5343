#pragma once
#include "platform/core/component.hpp"
#include "platform/math/color.hpp"

namespace engine {

/// Something drawn by the interface; a raycast target receives taps.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace engine
