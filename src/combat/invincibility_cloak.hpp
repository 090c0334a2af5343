#pragma once
// On a soldier: swaps one material slot of its body while it is invincible, and makes the body
// blink out before it is removed after death. The soldier's package reports invincibility
// through `isInvincible` and tells how long a body lies before removal.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/material.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace patrol {

class InvincibilityCloak final : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> targetRenderer;
    int materialIndex = 0;
    engine::MaterialPtr normalMaterial;
    engine::MaterialPtr invincibilityMaterial;
    /// The target is a stand-in round a body its model draws: it is shown only as the cloak.
    bool onlyCloaked = false;
    /// What blinks out before removal (none: the target renderer's object).
    engine::Ref<engine::GameObject> blinking;
    /// The soldier's health component's invincible flag (none: never invincible).
    std::function<bool()> isInvincible;
    /// Seconds the soldier's body lies before it is removed.
    float bodyRemovalDelay = 3.0f;

    /// Shows the normal look when `isNormal`, else the invincible one.
    void SetShader(bool isNormal);
    /// Starts the blink that ends with the body's removal.
    void SetBlinkingDeath();
    int blinkToggles() const { return toggles_; }

    void onEnable() override;

private:
    engine::Routine Blink();
    int toggles_ = 0;
};

}  // namespace patrol
