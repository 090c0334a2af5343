#pragma once
// The sounds fitted to prefabs: engines, sirens and the music and interface players. Clips come
// from the clip library by name, so content/audio/clips.json decides what each one plays.
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// How an engine sounds: its clip and the speed at which it tops out.
struct EngineVoice {
    std::string_view clip;
    float topSpeed;  // m/s
    float idlePitch;
    float topPitch;
};
inline constexpr EngineVoice kBikeEngine{"engine_bike", 39.0f, 0.85f, 2.2f};
inline constexpr EngineVoice kBoatEngine{"engine_boat", 25.0f, 0.8f, 1.7f};
inline constexpr EngineVoice kCarEngine{"engine_car", 33.0f, 0.8f, 2.0f};
// For the jeep and the helicopter, when their modes are built.
inline constexpr EngineVoice kJeepEngine{"engine_jeep", 28.0f, 0.75f, 1.8f};
inline constexpr EngineVoice kHeliEngine{"engine_heli", 40.0f, 1.0f, 1.2f};

/// A 3D looping engine on `vehicle` that follows its rigid body's speed, and the crash of it
/// running into things.
void vehicleSounds(engine::GameObject& vehicle, const EngineVoice& voice);
/// The siren on a child of `vehicle`, sounding while its police lights are on (lights with two
/// lamps are fitted when the vehicle has none).
void policeSiren(engine::Scene& s, engine::GameObject& vehicle);
/// A 2D source for interface sounds and voices (not started on its own).
engine::AudioSource& flatSource(engine::GameObject& o, std::string_view clip = {});

}  // namespace patrol::prefab
