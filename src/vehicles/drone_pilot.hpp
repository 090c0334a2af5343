#pragma once
// The officer's drone in free mode: the Drone button (shown while he stands on foot) sends it up
// from in front of him; while it flies its camera is the view and the on-foot controls rest (he
// stands where he was); once it sits on the ground again its collision shows the Officer
// button, which puts it away and gives the view and the controls back to him.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
}

namespace patrol {

class DronePilot final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> drone;
    engine::Ref<engine::GameObject> droneCamera;
    /// The launch button, and the HUD shown while flying (it holds the Officer button).
    engine::Ref<engine::GameObject> launchButton;
    engine::Ref<engine::GameObject> flightHud;
    /// How far in front of the officer, and how high, the drone starts.
    float launchAhead = 2.0f;
    float launchHeight = 0.6f;

    bool flying() const { return flying_; }
    /// Sends the drone up; only while the officer is on foot and it is not already out.
    void Launch();
    /// Puts the drone away and gives the view back to the officer.
    void Return();

    void onUpdate() override;

private:
    void rest(bool resting);
    bool flying_ = false;
    bool rideShown_ = false;
};

}  // namespace patrol
