/*
 * Swaps one material slot of the target renderer between two looks, and toggles an object on and
 * off shortly before a body is removed. The look is picked from isInvincible on enabling; a later
 * change shows only when SetShader is called again. The death blink runs as a routine across
 * frames and doesn't touch the materials.
 */
#include "combat/invincibility_cloak.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

void InvincibilityCloak::onEnable() {
    SetShader(!(isInvincible && isInvincible()));
}

void InvincibilityCloak::SetShader(bool isNormal) {
    engine::MeshRenderer* r = targetRenderer.get();
    if (r == nullptr || materialIndex < 0) return;
    std::vector<engine::MaterialPtr> materials = r->sharedMaterials();
    // Growing the list keeps the write below in range when the renderer has fewer slots than
    // materialIndex.
    if (materialIndex >= static_cast<int>(materials.size()))
        materials.resize(static_cast<size_t>(materialIndex) + 1);
    materials[static_cast<size_t>(materialIndex)] = isNormal ? normalMaterial : invincibilityMaterial;
    r->setMaterials(std::move(materials));
    if (onlyCloaked) r->setEnabled(!isNormal);
}

void InvincibilityCloak::SetBlinkingDeath() {
    startRoutine(Blink());
}

engine::Routine InvincibilityCloak::Blink() {
    // With the default delay of 3 the wait is 1.85 seconds, and the one-second blink then leaves
    // 0.15 before removal. Delays under 1.15 start the blink without a wait.
    co_await waitRealtime(std::max(0.0f, bodyRemovalDelay - 1.15f));
    const float end = engine::Time::time() + 1.0f;
    float last = engine::Time::time();
    while (engine::Time::time() < end) {
        if (engine::Time::time() - last > 0.05f) {
            last = engine::Time::time();
            engine::MeshRenderer* r = targetRenderer.get();
            engine::GameObject* o = blinking ? blinking.get() : (r != nullptr ? &r->gameObject() : nullptr);
            if (o != nullptr) {
                o->setActive(!o->activeSelf());
                ++toggles_;
            }
        }
        co_await nextFrame();
    }
}

}  // namespace patrol
