#pragma once
#include "platform/core/component.hpp"

namespace engine {

/// Opacity and input switches for a whole branch of the interface.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
