#pragma once
// The two-thumb pads in the gameplay HUD, for touch screens. They stay out of sight until the
// first touch of the level (a desktop player with keys, mouse or a game pad never sees them);
// from then on they show and serve whatever the player controls:
// - on foot, in every vehicle and on the dog, the left pad is the move stick ("Horizontal",
//   "Vertical") and the right pad turns the view or the dog ("Mouse X", "Mouse Y", at a steady
//   rate while held off centre), alongside the keys and sticks, whichever is pushed further;
//   riding, the right pad's up and down is a throttle too, in place of tilting the view;
// - in the helicopter, the pads fly it themselves (HeliMovement_MultiplePads: left pad pitch and
//   roll, right pad yaw and lift) and the named-axis flight stands down, with the body the pads'
//   lift range is made for; without pads the helicopter flies on the named axes as before.
// While the pads show, the touch screen's own halves-of-the-screen stick and look are off, so a
// finger on a pad does not also move or look through them. The pads ride in front of whichever
// camera is the main one, set back or forward as its field of view narrows or widens (aiming),
// so they stay where the thumbs are.
#include <vector>

#include "input/multiple_pads.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/input.hpp"

namespace patrol {

class HeliMovement;
class HeliMovement_MultiplePads;

class TouchPads final : public engine::Behaviour, public engine::InputSource {
public:
    /// "Mouse X"/"Mouse Y" per second with the right pad at its rim (6 degrees a unit on foot:
    /// half a turn a second).
    static constexpr float kLookRate = 30.0f;

    /// A helicopter the pads can fly: its two flight models and the body masses each is set for.
    struct Helicopter {
        engine::Ref<HeliMovement> axes;
        engine::Ref<HeliMovement_MultiplePads> pads;
        float axesMass = 2.0f;
        float padsMass = 1.0f;
    };

    engine::Ref<MultiplePads> pads;
    /// The pads' holder, carried by the main camera.
    engine::Ref<engine::GameObject> holder;
    /// What shows of the pads (the holder's meshes); hidden until the first touch.
    std::vector<engine::Ref<engine::GameObject>> visuals;
    std::vector<Helicopter> helicopters;
    /// The field of view the pads are laid out for and the depth in front of the camera they
    /// sit at in it.
    float layoutFieldOfView = 60.0f;
    float layoutDepth = 0.5f;

    /// The depth at which the pads keep their place on the screen under `fieldOfView`.
    float padDepthFor(float fieldOfView) const;

    /// Whether the pads are in use (shown): from the first touch of the level on.
    bool inUse() const { return inUse_; }
    /// Whether the pads fly a helicopter now (and so feed no named axes).
    bool flying() const;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void sample(engine::InputFrame& frame, float unscaledDeltaTime) override;

private:
    void show(bool on);
    void chooseFlight();
    void followMainCamera();

    bool inUse_ = false;
    bool shown_ = true;
};

}  // namespace patrol
