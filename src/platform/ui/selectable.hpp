#pragma once
#include "platform/core/component.hpp"

namespace engine {

/// Base of the interactive controls.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    /// Interactable itself, active, and not inside a non-interactable canvas group.
    bool isInteractable() const;
    /// Holds the game pad's focus (for drawing it).
    bool isFocused() const;
};

}  // namespace engine
