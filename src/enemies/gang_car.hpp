#pragma once
// A gang car the player has to stop. It waits parked, its engine running, until the player comes
// within the hunting distance of its StartEnemy latch; then its AI driver takes it along its
// route. It is stopped for good either by the player catching up with it (its StopCar, whose
// target is the player's vehicle, pulls it over) or by shots and blasts wearing its health down
// or rams by the player's vehicle (the floating bar over its roof shows what is left). A stopped car smokes,
// its driver puts his hands up, the stop counts as one of its step's kills, and the car is cleared away soon
// after.
#include "enemies/floating_health_bar.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class AudioSource;
}

namespace patrol {

class StartEnemy;
class StopCar;

class GangCar final : public engine::Behaviour {
public:
    static constexpr float kBarHeight = 2.4f;
    /// Seconds from the stop to the car being cleared away (the kill counts 2 s after the stop).
    static constexpr float kClearDelay = 4.0f;

    /// A ram by the player's vehicle hurts from this closing speed up (m/s), by so much per m/s
    /// above it: a bump in traffic does nothing, a ram at 20 m/s takes 60.
    static constexpr float kRamSpeed = 5.0f;
    static constexpr float kRamDamagePerSpeed = 4.0f;

    float health = 100.0f;
    /// The latch that starts the getaway (on this object when unset).
    engine::Ref<StartEnemy> latch;
    /// Pulls the car over once the player is close (on this object when unset).
    engine::Ref<StopCar> stopper;
    /// Plays the hits it takes.
    engine::Ref<engine::AudioSource> hitSound;
    /// Shown once the car is stopped (its smoke).
    engine::Ref<engine::GameObject> smoke;
    /// The driver's animator: "Stopped" puts his hands up.
    engine::Ref<engine::GameObject> driver;

    bool isRunning() const { return running_; }
    bool isStopped() const { return stopped_; }
    float startingHealth() const { return startingHealth_; }

    /// Shots and blasts (the message "Damage"); nothing once the car is stopped.
    void Damage(float damage);

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    const engine::MessageTable* messageTable() const override;

private:
    void hurt(float damage, const char* how);
    void drive(bool on);
    void stop(const char* how);
    void clear();

    FloatingHealthBar bar_;
    float startingHealth_ = 100.0f;
    bool running_ = false;
    bool stopped_ = false;
};

}  // namespace patrol
