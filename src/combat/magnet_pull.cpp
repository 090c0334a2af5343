/*
 * While enabled, moves nearby pickups towards a target point by setting their positions directly,
 * and leaves collecting them to the pickups' own code. Enabling starts a countdown that feeds only
 * the HUD text; running out does not end the pull here, disabling the object does. Each update
 * walks the world's objects afresh, so pickups dropped meanwhile are drawn in too.
 */
#include "combat/magnet_pull.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/gun_pick_up.hpp"
#include "combat/health_pickup.hpp"
#include "combat/power_up_pickup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weaponkit/ammo_pickup.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace {
constexpr float kSpin = 120.0f;  // degrees a second

bool isPickup(const engine::GameObject& o) {
    // A new kind of pickup must be added to this list before the magnet will draw it.
    return o.getComponent<engine::weaponkit::AmmoPickup>() != nullptr ||
           o.getComponent<HealthPickup>() != nullptr || o.getComponent<GunPickUp>() != nullptr ||
           o.getComponent<PowerUpPickup>() != nullptr;
}

void show(engine::GameObject* panel, engine::Text* t, bool on) {
    if (panel == nullptr && t != nullptr) panel = &t->gameObject();
    if (panel != nullptr) panel->setActive(on);
}
}  // namespace

void MagnetPull::onEnable() {
    left_ = duration;
    show(timerPanel.get(), timer.get(), true);
}

void MagnetPull::onDisable() {
    left_ = 0.0f;
    show(timerPanel.get(), timer.get(), false);
}

void MagnetPull::onUpdate() {
    const float dt = engine::Time::deltaTime();
    left_ = std::max(0.0f, left_ - dt);
    if (engine::Text* t = timer.get())
        t->text = "Magnet " + std::to_string(static_cast<int>(std::ceil(left_)));
    if (engine::Transform* r = ring.get()) {
        engine::Vector3 e = r->localEulerAngles();
        // The wrap keeps the angle below 360, so it does not grow for as long as the aura is on.
        e.y = std::fmod(e.y + kSpin * dt, 360.0f);
        r->setLocalEulerAngles(e);
    }
    const engine::Transform* to = target.get();
    if (to == nullptr) to = transform().parent();
    if (to == nullptr) return;
    // Aim at the officer's middle, where his capsule is sure to meet the pickup's volume.
    const engine::Vector3 centre = to->position() + engine::Vector3{0, 0.9f, 0};
    pulling_ = 0;
    world().forEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || !isPickup(o)) return;
        const engine::Vector3 at = o.transform().position();
        const engine::Vector3 way = centre - at;
        const float d = way.magnitude();
        // The lower limit also keeps d away from zero for the division below.
        if (d > reach || d < 0.05f) return;
        ++pulling_;
        // Speed grows as the distance shrinks: with the defaults a pickup 4 away moves at 9 + (14
        // - 4) = 19 a second, or 0.38 in a 0.02-second frame. Capping the step at d stops it from
        // overshooting the centre.
        const float step = std::min(d, (speed + (reach - d)) * dt);
        o.transform().setPosition(at + way * (step / d));
    });
}

}  // namespace patrol
