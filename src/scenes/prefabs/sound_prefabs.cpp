/*
 * Adds audio sources to objects, gives them clips loaded by name and hands each vehicle source to
 * the component that drives it. The engine and the crashes have separate sources on the vehicle
 * itself, while the siren sits on a child. Fit the rigid body before calling vehicleSounds, which
 * looks it up once.
 */
#include "scenes/prefabs/sound_prefabs.hpp"

#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/engine_sound.hpp"
#include "vehicles/impact_sound.hpp"
#include "vehicles/police_lights.hpp"
#include "vehicles/siren_sound.hpp"

namespace patrol::prefab {

namespace {
constexpr float kSirenVolume = 0.35f;
}

void vehicleSounds(engine::GameObject& vehicle, const EngineVoice& voice) {
    auto& source = vehicle.addComponent<engine::AudioSource>();
    source.setClip(engine::loadClip(voice.clip));
    source.loop = true;
    source.spatial = true;
    auto& engine = vehicle.addComponent<EngineSound>();
    engine.source = &source;
    engine.body = vehicle.getComponent<engine::Rigidbody>();
    engine.topSpeed = voice.topSpeed;
    engine.idlePitch = voice.idlePitch;
    engine.topPitch = voice.topPitch;

    // A second source, so a crash can sound without touching the looping engine's clip.
    auto& crashes = vehicle.addComponent<engine::AudioSource>();
    crashes.playOnAwake = false;
    crashes.spatial = true;
    auto& impact = vehicle.addComponent<ImpactSound>();
    impact.source = &crashes;
    impact.metal = engine::loadClip("impact_metal");
    impact.concrete = engine::loadClip("impact_concrete");
}

void policeSiren(engine::Scene& s, engine::GameObject& vehicle) {
    // Lights already on the vehicle are kept with their own lamps. Otherwise a red and a blue lamp
    // are placed 0.25 either side of the middle, as children that move with it.
    auto* lights = vehicle.getComponent<PoliceLights>();
    if (lights == nullptr) {
        lights = &vehicle.addComponent<PoliceLights>();
        auto& red = s.createObject("RedLamp", &vehicle);
        red.transform().setLocalPosition({-0.25f, 1.3f, -0.6f});
        auto& blue = s.createObject("BlueLamp", &vehicle);
        blue.transform().setLocalPosition({0.25f, 1.3f, -0.6f});
        lights->redLamp = &red;
        lights->blueLamp = &blue;
    }
    auto& holder = s.createObject("Siren", &vehicle);
    holder.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    auto& source = holder.addComponent<engine::AudioSource>();
    source.setClip(engine::loadClip("siren"));
    source.loop = true;
    // Silent at load: SirenSound gets both the lights and this source, so the lights decide when
    // it sounds.
    source.playOnAwake = false;
    source.spatial = true;
    source.setVolume(kSirenVolume);
    auto& siren = holder.addComponent<SirenSound>();
    siren.lights = lights;
    siren.source = &source;
}

engine::AudioSource& flatSource(engine::GameObject& o, std::string_view clip) {
    auto& source = o.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    // With no name the source is left without a clip, for the caller to set.
    if (!clip.empty()) source.setClip(engine::loadClip(clip));
    return source;
}

}  // namespace patrol::prefab
