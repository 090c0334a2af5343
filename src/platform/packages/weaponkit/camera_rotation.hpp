#pragma once
// The camera-rotation component: the vertical look of a first-person camera. "Mouse Y" tilts
// the camera up and down within [minimumY, maximumY] degrees (positive looks up); the body the
// camera sits on turns about the vertical axis itself. "dorecoil" kicks the view up by the
// given degrees, and the kick recovers by itself at `recoilRecovery` degrees a second (faster
// the larger it is), so a burst of hits shakes the view without leaving it pointing at the sky.
#include <string>

#include "platform/core/component.hpp"

namespace engine::weaponkit {

class CameraRotation final : public Behaviour {
public:
    /// Degrees of tilt per unit of the look axis.
    float sensitivityY = 3.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// The axis read each frame; empty where a camera rig of its own tilts the view (then only
    /// the recoil moves this camera).
    std::string axis = "Mouse Y";
    /// Degrees per second the kick recovers at, plus `recoilSpring` times the kick itself.
    float recoilRecovery = 6.0f;
    float recoilSpring = 8.0f;
    /// The largest kick held at once.
    float maximumRecoil = 25.0f;

    /// The "dorecoil" message: kicks the view up by `amount` degrees.
    void dorecoil(float amount);
    /// The tilt chosen by the look input, degrees up.
    float lookY() const { return lookY_; }
    void setLookY(float degrees);
    /// The kick still to recover, degrees up.
    float recoil() const { return recoil_; }

    void onStart() override;
    void onUpdate() override;
    const MessageTable* messageTable() const override;

private:
    void apply();

    float lookY_ = 0.0f;
    float recoil_ = 0.0f;
    float yaw_ = 0.0f;  // the camera's own yaw and roll under its body, kept as the scene set them
    float roll_ = 0.0f;
};

}  // namespace engine::weaponkit
