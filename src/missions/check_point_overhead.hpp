#pragma once
// The volume over a checkpoint on the ground, from the top of its trigger up into the sky. The
// helicopter flying through it has passed over the checkpoint too high to count; the player is
// told why, on the level's notice, for a few seconds. A checkpoint that is not open (reached
// already, or not yet its turn) says nothing.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class CheckPoint;

class CheckPointOverhead final : public engine::Behaviour {
public:
    /// The notice shown (the text in it says why); hidden again after `kNoticeSeconds`.
    engine::Ref<engine::GameObject> notice;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDisable() override;

    static constexpr float kNoticeSeconds = 3.0f;
    static constexpr const char* kTooHigh = "Too high to count: fly down through the checkpoint";
    static constexpr const char* kOnFootOnly = "This checkpoint counts on foot: land and walk in";

    /// The reason a vehicle over `checkPoint` was not counted, as the notice says it.
    static const char* reasonFor(const CheckPoint& checkPoint);

private:
    engine::Routine HideNotice();
    /// True while the checkpoint below takes the player: its trigger on and its turn come.
    bool open() const;

    engine::Ref<CheckPoint> checkPoint_;
    bool showing_ = false;
};

}  // namespace patrol
