/*
 * Keeps the player's invulnerable flag set for as long as this object is enabled, and drives the
 * countdown text and the pulsing glow. Enabling refills the time and sets the flag; each update
 * spends time, and when it runs out the object is deactivated, so onDisable clears the flag and
 * hides the panel by the same path as any other switch-off.
 */
#include "combat/invincibility_power.hpp"

#include <cmath>
#include <string>

#include "combat/playercontroller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace {
constexpr float kWarning = 3.0f;  // the last seconds pulse faster
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void InvincibilityPower::show(bool on) {
    engine::GameObject* panel = timerPanel.get();
    if (panel == nullptr && timer.get() != nullptr) panel = &timer->gameObject();
    if (panel != nullptr) panel->setActive(on);
}

playercontroller* InvincibilityPower::shielded() {
    // The player found is kept in the reference, so the parent search is repeated only while it is
    // empty.
    if (player.get() == nullptr) player = gameObject().getComponentInParent<playercontroller>();
    return player.get();
}

void InvincibilityPower::onEnable() {
    left_ = duration;
    pulse_ = 0.0f;
    if (playercontroller* pc = shielded()) pc->invulnerable = true;
    show(true);
}

void InvincibilityPower::onDisable() {
    left_ = 0.0f;
    if (playercontroller* pc = shielded()) pc->invulnerable = false;
    show(false);
}

void InvincibilityPower::onUpdate() {
    const float dt = engine::Time::deltaTime();
    left_ -= dt;
    if (left_ <= 0.0f) {
        gameObject().setActive(false);
        return;
    }
    // Rounding up shows 10 for 9.2 seconds left, and 0 is not shown because the update has already
    // returned by then.
    if (engine::Text* t = timer.get())
        t->text = "Invincible " + std::to_string(static_cast<int>(std::ceil(left_)));
    // The phase is accumulated rather than computed from the time, so the step from 1.2 to 4
    // pulses a second causes no jump in brightness.
    pulse_ += dt * (left_ < kWarning ? 4.0f : 1.2f);
    if (engine::MeshRenderer* r = glow.get()) {
        engine::Color c = r->material()->color();
        // Alpha swings between 0.10 and 0.40.
        c.a = 0.25f + 0.15f * std::sin(pulse_ * kTwoPi);
        r->material()->setColor(c);
    }
}

}  // namespace patrol
