#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// Stops an AI-driven enemy car or helicopter for good once it is closer than `Dis` to its target;
/// a stopped helicopter turns to the target and shows its gunfire every 2 s.
class StopCar final : public engine::Behaviour {
public:
    static constexpr float kGunfirePeriod = 2.0f;

    engine::Ref<engine::GameObject> target;
    float Dis = 20.0f;
    /// The AI vehicle to stop.
    engine::Ref<engine::GameObject> Player;
    bool IsCar = false;
    bool isHelicopter = false;
    engine::Ref<engine::GameObject> flush;

    bool isStopped() const { return isStop_; }

    void onUpdate() override;

private:
    void halt();
    void Gunfire();
    bool isStop_ = false;
};

}  // namespace patrol
