#pragma once
// Two 3D thumb pads in front of the main camera, each driven by its own finger. A touch grabs the
// pad whose collider it began on (by the collider's tag, "leftPad" or "rightPad") and keeps it
// until it ends; when an earlier finger lifts, the platform numbers the remaining touches one
// lower, and the grab moves down with them so each pad stays with its finger. Drags are measured
// in the plane of this component's object, which the scene keeps facing the screen.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class MultiplePads final : public engine::Behaviour {
public:
    static constexpr int kMaxTouches = 100;
    static constexpr const char* kLeftPadTag = "leftPad";
    static constexpr const char* kRightPadTag = "rightPad";

    /// Left pad output, each in [-1, 1]; 0 when released.
    float X_L = 0.0f;
    float Y_L = 0.0f;
    /// Right pad output, each in [-1, 1]; 0 when released.
    float X_R = 0.0f;
    float Y_R = 0.0f;
    /// Read-outs: touch count, tag of the grabbed object, last pad values, last ended touch.
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Text> txtS;
    engine::Ref<engine::Text> txtG;
    engine::Ref<engine::Text> txtE;
    /// Depth at which touch points become world points; the object's own local z on the first frame.
    float distCam = 0.0f;
    engine::Ref<engine::Transform> leftPad;
    engine::Ref<engine::Transform> rightPad;
    engine::Ref<engine::Transform> leftPad_Static;
    engine::Ref<engine::Transform> rightPad_Static;
    /// Pad radius in world units.
    float Radi = 1.0f;

    void onStart() override;
    void onUpdate() override;

private:
    /// One pad's parts, for the length of a call.
    struct Side {
        engine::Transform* knob;
        engine::Transform* centre;
        float* x;
        float* y;
        const char* prefix;
    };
    /// The pad a tag names, if any.
    std::optional<Side> sideOf(const std::string& tag);
    void drag(const engine::GameObject& grabbedObject, const engine::Touch& touch);
    void release(const engine::GameObject& grabbedObject);

    std::vector<engine::Vector2> touchStart_;
    std::vector<engine::Touch> touches_;
    std::vector<engine::Ref<engine::GameObject>> grabbed_;
};

}  // namespace patrol
