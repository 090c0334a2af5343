#pragma once
// The drone-controller package's flight model: a quadcopter that hovers on its own, climbs and
// sinks on the lift axis, flies forward and sideways relative to its heading and turns about the
// vertical. Each step its routines run in a fixed order (the hook-up component calls them):
// read the velocity, clamp the speeds, take the inputs, then the four movements and the basic
// hover. A flight recorder may take over the movements (the override flag).
//
// The model is a velocity controller: each movement pushes the body's velocity along its axis
// towards the speed the stick asks for, with a force the body's mass scales, so heavy and light
// drones fly alike; the hover force cancels gravity. The body is tilted towards its movement
// for the look of it, within `maxTilt`.
#include <string>

#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine::drone {

class DronePhysics : public Behaviour {
public:
    // --- Settings ----------------------------------------------------------------------------
    std::string forwardAxis = "Vertical";
    std::string sideAxis = "Horizontal";
    std::string turnAxis = "Mouse X";
    std::string liftAxis = "Mouse Y";
    /// Pressed while flying, the drone loops once.
    std::string trickButton = "Jump";
    float maxForwardSpeed = 15.0f;  ///< m/s
    float maxSideSpeed = 10.0f;     ///< m/s
    float maxVerticalSpeed = 6.0f;  ///< m/s
    float turnRate = 90.0f;         ///< degrees per second at full stick
    float responsiveness = 4.0f;    ///< how fast the velocity follows the stick (1/s)
    float maxTilt = 20.0f;          ///< degrees
    /// Only the drone being flown reads the sticks; the others hover where they are.
    bool controlled = true;
    /// A flight recorder plays the movements back: the step keeps only reading and clamping.
    bool flightRecorderOverride = false;

    // --- State -------------------------------------------------------------------------------
    /// The stick values of this step, each in [-1, 1].
    float forwardInput() const { return forward_; }
    float sideInput() const { return side_; }
    float turnInput() const { return turn_; }
    float liftInput() const { return lift_; }
    /// The body's velocity read at the start of the step.
    Vector3 velocity() const { return velocity_; }
    /// The speed the drone flies at, horizontal.
    float horizontalSpeed() const;

    // --- Routines, in the order a step calls them -------------------------------------------
    /// Finds the rigid body; call when created.
    void setUpPhysics();
    void readVelocity();
    void clampSpeedValues();
    void applyInputSettings();
    void movementUpDown();
    void movementLeftRight();
    void rotation();
    void movementForward();
    void basicHoverAndRotation();

    // --- Frame routines ------------------------------------------------------------------------
    /// A full loop when the trick button is pressed while flying.
    void trickRotationLoop();
    /// Leans the body towards its movement (visual only).
    void animations();
    /// Engine hum pitch follows the load.
    void sound();
    /// Turns the stick input into the camera's frame when a camera is set.
    void cameraRelativeInput();
    /// The transform the sticks are read relative to (the camera), if any.
    Ref<Transform> inputFrame;

    /// True after a step in which it stood on something (a contact from below).
    bool landed() const { return landed_; }
    /// Standing on something with the lift stick not pulled up, the motors idle: it sits there
    /// on its weight instead of hovering a hair above.
    void onCollisionStay(const Collision& collision) override;

protected:
    Rigidbody* body() const { return body_.get(); }

private:
    void pushVelocity(const Vector3& axis, float wanted);

    Ref<Rigidbody> body_;
    Vector3 velocity_;
    float forward_ = 0.0f;
    float side_ = 0.0f;
    float turn_ = 0.0f;
    float lift_ = 0.0f;
    float yaw_ = 0.0f;
    float trickAngle_ = 0.0f;
    bool touching_ = false;  // a contact from below in the last physics step
    bool landed_ = false;
};

}  // namespace engine::drone
