#pragma once
// A particle emitter simulated in game time. Each particle has an age, a lifetime, a position and a
// velocity, enough for the backend to draw it and for tests to count it. Emission runs for
// `duration` seconds per cycle (again and again when looping) at `emissionRate` particles a second,
// plus `burstCount` at the start of each cycle; emit(n) adds particles at once, playing or not.
// The emitter keeps its own random generator so effects never shift the game's random sequence.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

/// One live particle.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A particle emitter component.
class ParticleSystem final : public Behaviour {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    /// Half-angle in degrees of the cone around the object's forward axis that particles leave in.
    float spreadAngle = 25.0f;
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles at the start of each cycle
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    /// Starts emitting from the beginning of a cycle, or resumes after pause().
    void play();
    /// Stops emitting; live particles run out their lifetime unless `clear`.
    void stop(bool clear = false);
    /// Freezes emission and particles until play().
    void pause();
    /// Adds `count` particles now (up to maxParticles).
    void emit(int count);
    /// Removes every live particle.
    void clear() { particles_.clear(); }

    /// True from play() until stop() or, when not looping, until the last particle of the cycle dies.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    /// True while emitting or while any particle lives.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void spawn();

    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345u};
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
