#pragma once
// The state-machine animator as the game drives it: named parameters (float, int, bool, trigger),
// a small state machine and inverse-kinematics goals. Parameters are created on first use, as a
// controller built by code would declare them; using a name with a different type is a warning.
// The animator evaluates in the late tick, after every component's frame tick, so parameters set
// during a frame take effect in the same frame: transitions whose conditions hold are taken (a
// trigger is consumed by the transition that uses it; an unused trigger stays set), the current
// state's time advances by the frame time × speed, and then, when ikPass is on, every component
// of the object that overrides onAnimatorIK is called with layer 0 to set the IK goals.
// States with a motion clip pose the object's parts (see ClipPose): the current state's clip at
// its time, cross-faded from the state left over the transition's duration.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/clip_pose.hpp"
#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

/// The limbs whose end an IK pass can place.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

/// A limb the IK pass turns to reach its goal: one model node swung about its joint so that
/// the limb, pointing along `rest` when the node is unturned, points at the goal's position
/// (the limb's own length and bend are the model's; the goal's rotation is not applied).
struct IKLimb {
    std::string node;        ///< the model node that turns the limb ("ArmR", "LegL")
    Vector3 joint;           ///< where it turns, metres from the object's origin in its axes
    Vector3 rest{0, -1, 0};  ///< the limb's direction with the node unturned (hanging down)
};

/// A parameter's type.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A state of the machine: a name, the length of its motion, and the clip that poses the
/// object's parts while it plays (none: the state only keeps time).
struct AnimatorState {
    AnimatorState(std::string stateName = {}, float seconds = 1.0f, bool loops = true,
                  AnimationClipPtr clip = {})
        : name(std::move(stateName)), length(seconds), loop(loops), motion(std::move(clip)) {}
    std::string name;
    float length = 1.0f;
    bool loop = true;
    AnimationClipPtr motion;
};

/// Leaves `from` ("" for any state) for `to` when the trigger is set and/or the bool has the value.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;    // empty: no trigger needed
    std::string boolParam;  // empty: no bool condition
    bool boolValue = true;
    float duration = 0.0f;  // cross-fade seconds
};

/// The animator component.
class Animator final : public Behaviour {
public:
    // --- Parameters ------------------------------------------------------------------------
    /// Declares a parameter with its default (the value is read as float, int or bool by type).
    void addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    bool hasParameter(std::string_view name) const { return params_.count(std::string(name)) != 0; }
    void setFloat(std::string_view name, float value);
    /// Moves the parameter towards `value` as a damper of time constant dampTime over deltaTime.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// True while the trigger is set and not yet consumed.
    bool isTriggerSet(std::string_view name) const;

    // --- States ----------------------------------------------------------------------------
    /// Adds a state; the first one added is the default state.
    void addState(AnimatorState state);
    void addTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
    /// Jumps to a state at a normalised time (0 = its start). Unknown names are a warning.
    void play(std::string_view state, float normalizedTime = 0.0f);
    /// Blends into a state over `duration` seconds; the state is current at once.
    void crossFade(std::string_view state, float duration);
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view state) const { return current_ == state; }
    /// Time in the current state over its length (above 1 once a non-looping state has ended).
    float normalizedTime() const;
    bool isInTransition() const { return transitionLeft_ > 0.0f; }
    /// Playback rate of the whole animator.
    float speed = 1.0f;
    bool useUnscaledTime = false;

    // --- Inverse kinematics ----------------------------------------------------------------
    /// Run the IK pass each frame (the controller layer's "IK pass" switch).
    bool ikPass = false;
    void setIKPosition(AvatarIKGoal goal, const Vector3& position) { goalOf(goal).position = position; }
    void setIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { goalOf(goal).rotation = rotation; }
    /// Weights are kept within [0, 1].
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 getIKPosition(AvatarIKGoal goal) const { return goalOf(goal).position; }
    Quaternion getIKRotation(AvatarIKGoal goal) const { return goalOf(goal).rotation; }
    float getIKPositionWeight(AvatarIKGoal goal) const { return goalOf(goal).positionWeight; }
    float getIKRotationWeight(AvatarIKGoal goal) const { return goalOf(goal).rotationWeight; }
    void setLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    void setLookAtWeight(float weight);
    Vector3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }
    /// How many IK passes have run (for tests and the backend's solver).
    int ikPassCount() const { return ikPassCount_; }
    /// After each IK pass, the limbs set here are turned towards their goals by the goals'
    /// position weights, from the node's pose before the first pass (its set node rotation).
    void setIKLimb(AvatarIKGoal goal, IKLimb limb);
    /// The limb set for a goal, or null.
    const IKLimb* ikLimb(AvatarIKGoal goal) const {
        const Limb& l = limbs_[static_cast<size_t>(goal)];
        return l.set ? &l.limb : nullptr;
    }

    void onLateUpdate() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    Param* param(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* findParam(std::string_view name, AnimatorParameterType type) const;
    const AnimatorState* findState(std::string_view name) const;
    bool enter(std::string_view state, float normalizedTime, float fade);
    void takeTransitions();
    void runIKPass();
    void solveLimbs();
    Goal& goalOf(AvatarIKGoal g) { return goals_[static_cast<size_t>(g)]; }
    const Goal& goalOf(AvatarIKGoal g) const { return goals_[static_cast<size_t>(g)]; }

    std::unordered_map<std::string, Param> params_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    void pose();

    std::string current_;
    float stateTime_ = 0.0f;
    float transitionLeft_ = 0.0f;
    std::string previous_;  // the state a cross-fade leaves
    float previousTime_ = 0.0f;
    float fadeTotal_ = 0.0f;
    ClipPose pose_;
    bool posed_ = false;  // a clip has posed the parts: they go back to rest without one
    std::array<Goal, 4> goals_{};
    struct Limb {
        IKLimb limb;
        bool set = false;
        bool hasBase = false;
        Quaternion base;  // the node's rotation before the IK turned it
    };
    std::array<Limb, 4> limbs_{};
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0.0f;
    int ikPassCount_ = 0;
};

}  // namespace engine
