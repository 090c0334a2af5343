#pragma once
// The helicopter's flight model driven by the two-thumb pads instead of the named axes: the left
// pad pitches (x) and rolls (y), the right pad yaws (x) and moves the lift (y). It has a smaller
// lift range and no levelling, height band, tilt band or engine sound.
#include "input/multiple_pads.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

class HeliMovement_MultiplePads final : public engine::Behaviour {
public:
    static constexpr float kMinLift = 0.0f;
    static constexpr float kMaxLift = 15.0f;

    engine::Ref<MultiplePads> pads;
    float speed = 5.0f;
    float rotSpeed = 1.0f;
    float verticalSpeed = 0.1f;
    float helixSpeed = 10.0f;
    engine::Ref<engine::Transform> helix;
    bool applyLimitAngles = true;
    float limAngleX = 30.0f;
    float limitAngleZ = 30.0f;

    float rotorAngle() const { return rotorAngle_; }

    void onStart() override;
    void onFixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
    float rotorAngle_ = 0.0f;
};

}  // namespace patrol
