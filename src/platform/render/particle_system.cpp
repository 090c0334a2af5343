/*
 * Runs the emitter as a small state machine over a list of particles. play() opens a cycle with a
 * burst, and onUpdate() then ages, moves and removes particles before it adds the new ones, so a
 * fresh particle is first drawn at the emitter with age 0 and dead ones have already made room.
 * Emission can end while particles still live; playing_ drops only when the last is gone.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/mathf.hpp"
#include "platform/math/quaternion.hpp"

namespace engine {

namespace {
constexpr float kTimeEpsilon = 1e-5f;
}

void ParticleSystem::play() {
    // Resuming keeps the cycle's time and the fraction owed, and gives no second burst.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::pause() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::emit(int count) {
    // Negative when maxParticles was lowered below the live count; then nothing is added and
    // nothing removed.
    const int room = std::max(0, maxParticles) - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) spawn();
}

void ParticleSystem::spawn() {
    // The square root spreads directions evenly over a narrow cone instead of crowding its axis: a
    // draw of 0.25 tilts by half of spreadAngle.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction inside the cone: tilt away from forward, then turn about it.
    const float tilt = spreadAngle * std::sqrt(unit(rng_));
    const float turn = 360.0f * unit(rng_);
    const Quaternion cone =
        Quaternion::angleAxis(turn, Vector3::forward()) * Quaternion::angleAxis(tilt, Vector3::right());
    const Transform& t = transform();
    Particle p;
    p.position = t.position();
    p.velocity = t.rotation() * (cone * Vector3::forward()) * startSpeed;
    p.lifetime = std::max(0.0f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    // A switched-off effect is gone; switching it on again starts it afresh.
    stop(true);
}

void ParticleSystem::onUpdate() {
    if (paused_) return;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0.0f) return;

    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age + kTimeEpsilon >= p.lifetime; });

    if (emitting_) {
        // Particles due this frame; the fraction carries over so the rate holds on average.
        const float cycleLeft = std::max(0.0f, duration - time_);
        // At 10 a second and 0.016 s a frame the debt grows by 0.16; the seventh frame reaches
        // 1.12, emits one and keeps 0.12.
        emitDebt_ += std::max(0.0f, emissionRate) * std::min(dt, cycleLeft);
        const int due = static_cast<int>(std::floor(emitDebt_ + kTimeEpsilon));
        emitDebt_ -= static_cast<float>(due);
        emit(due);
        time_ += dt;
        if (time_ + kTimeEpsilon >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot, so cycles do not drift: 5.01 s of 5 restarts at 0.01.
                time_ = std::fmod(time_, duration);
                if (time_ + kTimeEpsilon >= duration) time_ = 0.0f;
                emit(burstCount);
            } else {
                time_ = std::max(0.0f, duration);
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
