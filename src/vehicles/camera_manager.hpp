#pragma once
// A third-person camera rig with named states. The component's object is the yaw root, `pivot`
// (a child) tilts, `cameraTrans` (the pivot's child) holds the main camera at a distance behind.
// In smooth-follow mode the rig sits on its target and turns after the target's heading; in
// manual mode it eases towards the target and the look axes turn and tilt it. Either way it
// keeps clear of walls: rays from the pivot towards the camera shorten the camera distance.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/physics_layers.hpp"
#include "vehicles/camera_state.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace patrol {

class CameraManager final : public engine::Behaviour {
public:
    /// The look axes do not turn the rig (manual mode only).
    bool holdCamera = false;
    /// Adds the default state to the list as "Normal".
    bool addDefualtAsNormal = false;
    /// The object followed.
    engine::Ref<engine::Transform> target;
    /// Id of the active state.
    std::string activeStateID;
    /// Follow rate of the manual mode.
    float moveSpeed = 5.0f;
    /// Look-axis gain with touch or mouse, and with a controller.
    float turnSpeed = 1.5f;
    float turnSpeedController = 5.5f;
    /// Smoothing time of the look axes, seconds; 0 or less disables it.
    float turnSmooth = 0.1f;
    bool isController = false;
    bool isSmoothFollow = true;
    /// Locks and hides the pointer on the first frame.
    bool lockCursor = false;
    /// The tilt pivot and the camera holder (found on the first frame).
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::Transform> cameraTrans;
    /// The layers whose colliders shorten the camera distance.
    engine::LayerMask ignoreLayers = engine::kNoLayers;
    /// Added to the target's position in manual mode.
    engine::Vector3 targetPosOffset;
    /// The rig's states (editor-set).
    std::vector<CameraState> states;
    /// A field of view something of the player's asks for (a gun while it is out: its normal
    /// or its aiming view), taken over the state's own; 0 or less: none. The rig stays the one
    /// writer of its camera's field of view, so the two never fight over it.
    float requestedFov = 0.0f;

    /// The last created rig.
    static engine::Ref<CameraManager>& singelton();

    /// Activates the state with this id, when it is listed and not already active.
    void ChangeState(const std::string& id);
    void ChangeState(const std::string& id, bool doSmoothCam);
    void ChangeState(const std::string& id, bool doSmoothCam, bool iscontroller);

    const CameraState& activeState() const { return active_; }
    const CameraState& defaultState() const { return default_; }
    float lookAngle() const { return lookAngle_; }
    float tiltAngle() const { return tiltAngle_; }
    /// The camera distance wall avoidance allows for a wanted one (both negative: behind).
    float avoidWalls(float targetZ) const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onFixedUpdate() override;

private:
    void rigUpdate();
    void lookAxes(float dt);
    void applyState(float dt);
    void run(UpdateType tick);

    CameraState default_;
    CameraState active_;
    engine::Ref<engine::Camera> camera_;
    bool ready_ = false;
    float lookAngle_ = 0.0f;
    float tiltAngle_ = 0.0f;
    float smoothX_ = 0.0f, smoothY_ = 0.0f;
    float smoothXVelocity_ = 0.0f, smoothYVelocity_ = 0.0f;
};

}  // namespace patrol
