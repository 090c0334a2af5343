#pragma once
// The chase trigger, placed on a chased car or on a destination. It fires once, when the player
// (or the escorted bus) comes within `Dis`: the target is stopped, the player is taken out of
// the vehicle, and either the gang is released for a shoot-out or, in a pure chase, the arrest
// banner shows and the mission step ends by itself three seconds later. In a pure escort
// (no gang at the destination) the bus's arrival is a delivery: no arrest, the step ends at once.
//
// What is measured: the bus in an escort level; else the on-foot player while their object is
// active in the hierarchy (the rig is hidden while riding); else the vehicle. In heli mode while
// flying the helicopter counts from `Dis` + 50, since it cannot come down to street level.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class CheckDistance final : public engine::Behaviour {
public:
    /// Placeholder objects hidden when the chase completes.
    engine::Ref<engine::GameObject> placeHolderObjects;
    /// The on-foot player, taken from the level controller on the first frame.
    engine::Ref<engine::Transform> Player;
    /// The player's vehicle, taken from the level controller on the first frame.
    engine::Ref<engine::Transform> PlayerBike;
    /// Trigger distance in world units.
    float Dis = 20.0f;
    /// The gang released when the chase completes (optional).
    engine::Ref<engine::GameObject> Gangsters;
    /// The marker arrow over the target (optional).
    engine::Ref<engine::GameObject> Arrow;
    /// Escort level: the distance is measured from the bus (copied from the mission script).
    bool isBusLevel = false;
    engine::Ref<engine::Transform> bus;
    /// A marker hidden when the chase completes (optional).
    engine::Ref<engine::GameObject> Point;

    /// Completes the chase; only the first call does anything beyond hiding `Point`.
    void ChaseComplete();
    /// The arrest is over: the step ends and the trigger goes a little later.
    void NextMission();
    /// True once the chase has completed.
    bool isOut() const { return isout; }

    void onStart() override;
    void onUpdate() override;

    static constexpr float kHeliExtraDistance = 50.0f;
    static constexpr float kCompleteDelay = 0.1f;
    static constexpr float kFade = 0.2f;
    static constexpr float kLateExitDelay = 1.0f;
    static constexpr float kArrestTime = 3.0f;
    static constexpr float kRemoveDelay = 3.0f;

private:
    engine::Routine CompleteChase();
    void StopTarget();
    void Deliver();
    void Arrest();

    bool isout = false;
};

}  // namespace patrol
