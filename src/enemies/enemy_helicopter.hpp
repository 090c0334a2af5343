#pragma once
// The gang's helicopter: it hangs over its base until its step is on, then flies at the
// player's vehicle, `height` above it, until its StopCar (target: the player's vehicle) holds it
// where it is, turned to the player and firing. Once its step is over it stops firing, climbs
// away and is gone. It is moved by hand on a kinematic body, so a shot can hit it; once shot down
// (its HelicopterHealthScript) it only falls. A police helicopter has no gun: its pilot stops it
// by flying in within `catchDistance` of it, which forces it down. It stops firing, sinks to the
// ground under it and lands there, its rotor and engine stopped, smoking, its crew caught.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class AudioSource;
}

namespace patrol {

class HelicopterHealthScript;
class StopCar;

class EnemyHelicopter final : public engine::Behaviour {
public:
    /// The step whose turn sets it off; none: it hunts from the start.
    engine::Ref<engine::GameObject> step;
    float height = 14.0f;
    float speed = 14.0f;  // m/s
    /// How close a police helicopter comes to force it down.
    float catchDistance = 12.0f;
    /// Shown once it has landed (its smoke).
    engine::Ref<engine::GameObject> smoke;
    /// Its engine's loop, cut once it has landed.
    engine::Ref<engine::AudioSource> engineSound;
    /// Plays the skids touching down.
    engine::Ref<engine::AudioSource> landingSound;
    /// Holds it once it is close (on this object when unset).
    engine::Ref<StopCar> stopper;
    engine::Ref<HelicopterHealthScript> health;

    /// Seconds it flies off for once its step is over, before it is switched off.
    static constexpr float kLeaveTime = 6.0f;
    /// How fast it sinks once forced down, m/s.
    static constexpr float kDescentSpeed = 5.0f;

    bool isHunting() const { return hunting_; }
    bool isLeaving() const { return leaving_; }
    bool isForcedDown() const { return forcedDown_; }
    bool hasLanded() const { return landed_; }

    void onStart() override;
    void onUpdate() override;

private:
    bool stepIsOver() const;
    void leave();
    void gone();
    bool caughtByHelicopter() const;
    void forceDown();
    void descend();
    void land();

    bool hunting_ = false;
    bool leaving_ = false;
    bool forcedDown_ = false;
    bool landed_ = false;
};

}  // namespace patrol
