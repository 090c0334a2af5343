/*
 * Supplies the two power-ups, magnet and invincibility, from the drop on the ground to the effect
 * on the officer. The pickup functions share one builder and differ in kind, colour and model.
 * powerUpDrops() adds them to what a gunman can leave behind, as factories that run when a drop is
 * spawned. powerUps() prepares the receiving end on the character: a PowerUps component with its
 * sounds, the HUD countdowns, and one effect object per power, built in full and left switched
 * off. The countdowns are made first because the effects keep pointers to them.
 */
#include "scenes/prefabs/power_up_prefab.hpp"

#include "combat/destroy_me.hpp"
#include "combat/invincibility_power.hpp"
#include "combat/magnet_power_active.hpp"
#include "combat/magnet_pull.hpp"
#include "combat/pickup_spawner.hpp"
#include "combat/power_up_pickup.hpp"
#include "combat/power_ups.hpp"
#include "content/model_table.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/weapon_prefab.hpp"

namespace patrol::prefab {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Shared by the pickup, its halo, the burst and the effect on the officer, so a change here keeps
// the drop and its power matching.
const Color kMagnetColour{0.85f, 0.15f, 0.18f, 1.0f};  // the magnet's red
const Color kShieldColour{1.0f, 0.82f, 0.25f, 1.0f};   // the cloak's gold

engine::MaterialPtr unlit(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>(name, "Unlit");
    m->setColor(c);
    return m;
}

// Sparkles where a power-up was taken, gone once they have settled.
GameObject& burst(engine::World& w, Vector3 at, Color colour) {
    auto& o = w.createObject("PowerUpBurst");
    o.transform().setPosition(at);
    auto& sparks = o.addComponent<engine::ParticleSystem>();
    sparks.looping = false;
    sparks.duration = 0.2f;
    sparks.startColor = colour;
    sparks.startSpeed = 3.0f;
    sparks.startLifetime = 0.5f;
    sparks.startSize = 0.25f;
    sparks.spreadAngle = 180.0f;
    // No steady emission: the 24 sparks come from the single emit() call below.
    sparks.emissionRate = 0.0f;
    sparks.emit(24);
    // Longer than the 0.5 s a spark lives, so the object goes only after the last spark has faded.
    // Raise both together.
    o.addComponent<DestroyMe>().duration = 0.6f;
    return o;
}

GameObject& powerUpPickup(engine::Scene& s, GameObject& parent, Vector3 at, PowerUps::Kind kind) {
    const bool magnet = kind == PowerUps::Kind::Magnet;
    auto& o = s.createObject(magnet ? "MagnetPickup" : "InvincibilityPickup", &parent);
    o.setLayer(layers::kTrigger);
    // The unit trigger box is lifted off the ground; the halo and model below are placed relative
    // to this raised point.
    o.transform().setPosition(at + Vector3{0, 0.4f, 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({1.0f, 1.0f, 1.0f});
    auto& pickup = o.addComponent<PowerUpPickup>();
    pickup.kind = kind;
    const Color colour = magnet ? kMagnetColour : kShieldColour;
    // The colour is captured by value because this callback runs long after the function has
    // returned.
    pickup.burst = [colour](engine::World& w, const Vector3& p, const engine::Quaternion&) -> GameObject& {
        return burst(w, p, colour);
    };
    // A glow under it, so a drop reads from afar as something to take.
    auto& halo = s.createObject("Halo", &o);
    // 0.4 - 0.38 leaves the disc's centre 0.02 m above the drop point, so it lies on the ground
    // without sinking into it.
    halo.transform().setLocalPosition({0, -0.38f, 0});
    halo.transform().setLocalScale({1.1f, 0.02f, 1.1f});
    halo.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder,
                                            unlit("PowerUpHalo", {colour.r, colour.g, colour.b, 0.45f}))
        .castShadows = false;
    auto& model = s.createObject("Model", &o);
    model.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, unlit("PowerUpStandIn", colour));
    model.transform().setLocalScale({0.4f, 0.4f, 0.4f});
    dressPickup(o, magnet ? "pickup_magnet" : "pickup_shield", 0.4f, 1.6f);
    return o;
}

}  // namespace

GameObject& magnetPickup(engine::Scene& s, GameObject& parent, Vector3 at) {
    return powerUpPickup(s, parent, at, PowerUps::Kind::Magnet);
}

GameObject& invincibilityPickup(engine::Scene& s, GameObject& parent, Vector3 at) {
    return powerUpPickup(s, parent, at, PowerUps::Kind::Invincibility);
}

// Appends to the list and never clears it, so earlier entries stay and a second call on the same
// spawner would add both power-ups again.
void powerUpDrops(PickupSpawner& spawner) {
    spawner.pickups.push_back(
        [](engine::World& w, const Vector3& p, const engine::Quaternion&) -> GameObject& {
            // The factory is handed only a world, while the pickup builder needs a scene and a
            // parent. The new holder object provides both. The rotation passed in is ignored.
            auto& holder = w.createObject("Drop");
            return magnetPickup(holder.scene(), holder, p);
        });
    spawner.pickups.push_back(
        [](engine::World& w, const Vector3& p, const engine::Quaternion&) -> GameObject& {
            auto& holder = w.createObject("Drop");
            return invincibilityPickup(holder.scene(), holder, p);
        });
}

// Works on a gunman with or without a spawner. An existing one keeps its own drops and gains the
// two power-ups. A missing one is created with the gunman's transform as its body and an ammo
// pickup of 30 first, so its list ends up as ammo, magnet, invincibility.
void powerUpDrops(GameObject& gunman) {
    auto* spawner = gunman.getComponent<PickupSpawner>();
    if (spawner == nullptr) {
        spawner = &gunman.addComponent<PickupSpawner>();
        spawner->body = &gunman.transform();
        spawner->pickups.push_back(
            [](engine::World& w, const Vector3& p, const engine::Quaternion&) -> GameObject& {
                auto& holder = w.createObject("Drop");
                return ammoPickup(holder.scene(), holder, 30, p);
            });
    }
    powerUpDrops(*spawner);
}

// Meant to run once per character, since each call adds a fresh set of components, timers and
// effects. The labels live under onFootHud while the components that hold them sit under the
// character.
void powerUps(engine::Scene& s, GameObject& character, GameObject& onFootHud) {
    auto& powers = character.addComponent<PowerUps>();
    // On a child object of its own, so it does not share an audio source with the character's
    // other sounds.
    auto& sound = s.createObject("PowerUpSound", &character).addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    powers.audio = &sound;
    powers.magnetClip = engine::loadClip("magnet_pickup");
    powers.shieldClip = engine::loadClip("shield_pickup");

    // The countdowns, under the health bar on the on-foot HUD, each on a dark plate.
    auto& timers = uiRect(s, "PowerUpTimers", onFootHud, {-760, 350}, {340, 130});
    // Builds one plate with its label and returns the label. The plate itself is reached later as
    // the label's parent, so the label has to stay its direct child.
    const auto countdown = [&](const char* name, engine::Vector2 at, const std::string& text,
                               Color colour) -> engine::Text& {
        auto& plate = uiRect(s, name, timers, at, {300, 56});
        auto& back = plate.addComponent<engine::Image>();
        back.color = {0.063f, 0.094f, 0.125f, 0.75f};  // #101820 at 75 %
        // Keeps the plate from swallowing taps meant for controls beneath it.
        back.raycastTarget = false;
        engine::Text& label = uiLabel(s, "Label", plate, {0, 0}, text);
        label.color = colour;
        label.fontSize = 36;
        // The plate is hidden, not the label, so backdrop and text appear and vanish as one.
        plate.setActive(false);
        return label;
    };
    engine::Text& magnetTime = countdown("Magnet", {0, 32}, "Magnet 5", {1.0f, 0.42f, 0.42f, 1.0f});
    engine::Text& shieldTime = countdown("Invincible", {0, -32}, "Invincible 10", kShieldColour);

    // The magnet: a red ring turning round his feet while it pulls.
    auto& aura = s.createObject("MagnetAura", &character);
    aura.addComponent<MagnetPowerActive>();
    auto& pull = aura.addComponent<MagnetPull>();
    pull.timer = &magnetTime;
    // The component gets the label to write the time into and the plate to show or hide; without a
    // parent there is simply no panel.
    pull.timerPanel =
        magnetTime.transform().parent() != nullptr ? &magnetTime.transform().parent()->gameObject() : nullptr;
    auto& ring = s.createObject("Ring", &aura);
    ring.transform().setLocalPosition({0, 0.05f, 0});
    for (int i = 0; i < 6; ++i) {
        // Six glowing segments, so the turning shows.
        auto& arc = s.createObject("Arc" + std::to_string(i + 1), &ring);
        // The arc sits at the ring's centre and only turns; its bar is 1.2 m out along the arc's
        // own z axis, so the turn swings the bar round the circle. For i = 2 the bar lands at 120
        // degrees. The bars form a hexagon with sides of about 1.39 m, and at 0.9 m long they
        // leave gaps between them.
        arc.transform().setLocalEulerAngles({0, 60.0f * static_cast<float>(i), 0});
        auto& bar = s.createObject("Bar", &arc);
        bar.transform().setLocalPosition({0, 0, 1.2f});
        bar.transform().setLocalScale({0.9f, 0.06f, 0.12f});
        bar.addComponent<engine::MeshRenderer>(
               engine::PrimitiveType::Cube,
               unlit("MagnetAura", {kMagnetColour.r, kMagnetColour.g, kMagnetColour.b, 0.8f}))
            .castShadows = false;
    }
    // Only the ring is handed over, not the whole aura, so turning it leaves the spark field
    // beside it alone.
    pull.ring = &ring.transform();
    auto& field = s.createObject("Field", &aura);
    field.transform().setLocalPosition({0, 1.0f, 0});
    auto& sparks = field.addComponent<engine::ParticleSystem>();
    sparks.startColor = {1.0f, 0.45f, 0.45f, 0.8f};
    sparks.startSpeed = 1.0f;
    sparks.startLifetime = 0.8f;
    sparks.startSize = 0.15f;
    sparks.spreadAngle = 180.0f;
    sparks.emissionRate = 20.0f;
    // Off until the power is taken. Switching this one object covers the pull, the ring and the
    // sparks, because they all hang on it.
    aura.setActive(false);
    powers.magnet = &aura;

    // Invincibility: a gold glow round the officer.
    auto& cloak = s.createObject("Cloak", &character);
    // Wired like the magnet: timer, panel, a visual, then switched off and passed to PowerUps.
    auto& shield = cloak.addComponent<InvincibilityPower>();
    shield.timer = &shieldTime;
    shield.timerPanel =
        shieldTime.transform().parent() != nullptr ? &shieldTime.transform().parent()->gameObject() : nullptr;
    auto& glowShape = s.createObject("Glow", &cloak);
    glowShape.transform().setLocalPosition({0, 0.95f, 0});
    glowShape.transform().setLocalScale({0.95f, 1.05f, 0.95f});
    auto& glowLook = glowShape.addComponent<engine::MeshRenderer>(
        engine::PrimitiveType::Capsule,
        unlit("InvincibilityGlow", {kShieldColour.r, kShieldColour.g, kShieldColour.b, 0.35f}));
    glowLook.castShadows = false;
    // The renderer is stored rather than its object, which gives the component direct access to
    // the look of the glow.
    shield.glow = &glowLook;
    cloak.setActive(false);
    powers.shield = &cloak;
}

}  // namespace patrol::prefab
