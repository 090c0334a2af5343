#pragma once
// A virtual camera: a camera placement that follows one object and looks at another. Every
// enabled virtual camera keeps its own transform up to date in the late tick; the live one (the
// highest priority, see CinematicBrain) then places the main camera where it is. There is no
// blending between virtual cameras: a change of live camera is a cut.
//
// Follow: the camera sits at the followed object's position plus followOffset, the offset taken
// in world axes, in the object's heading (yaw only) or in its full rotation, by `binding`. Aim:
// it turns to look at the lookAt object. Damping is the time in seconds in which the remaining
// distance (or angle) shrinks to 1%; 0 moves at once. The first update after the camera is
// enabled, or after snap(), jumps straight to its place.
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

/// How the follow offset is oriented.
enum class FollowBinding { WorldSpace, LockToTargetWithWorldUp, LockToTarget };

/// The virtual camera component.
class VirtualCamera final : public Behaviour {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    int priority = 10;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    FollowBinding binding = FollowBinding::LockToTargetWithWorldUp;
    float positionDamping = 1.0f;
    float rotationDamping = 0.0f;
    /// The lens given to the main camera while live; unset leaves the camera's own.
    std::optional<float> fieldOfView;

    /// Follows and looks at the same object (the usual "frame this object").
    void followAndLookAt(Transform& target) {
        follow = Ref<Transform>(&target);
        lookAt = Ref<Transform>(&target);
    }
    /// Jump to the place on the next update instead of moving there.
    void snap() { snapNext_ = true; }
    /// True when this is the live virtual camera of the world.
    bool isLive() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLateUpdate() override;

private:
    void updatePose(float dt);
    void driveMainCamera() const;

    bool snapNext_ = true;
};

}  // namespace engine
