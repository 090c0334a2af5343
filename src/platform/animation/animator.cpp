/*
 * Runs a small state machine over named parameters and poses the object from its current state.
 * Callers set parameters at any time; they take effect in the late tick, which takes at most one
 * transition, advances the clocks, blends the previous and current motions, and then, if the IK
 * pass is on, lets the hooks set goals before the limbs are turned towards them. The limbs have to
 * come last because they write over node rotations the pose may have set. Every state change, by
 * call or by transition, goes through enter().
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The default is stored in each typed field, so 2.7 reads as 2 for an Int. A Trigger starts unset
// whatever the default, and adding an existing name replaces its type and value.
void Animator::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    Param p;
    p.type = type;
    p.f = defaultValue;
    p.i = static_cast<int>(defaultValue);
    p.b = defaultValue != 0.0f && type == AnimatorParameterType::Bool;
    params_[std::move(name)] = p;
}

// Shared by the setters: an unknown name is created with the setter's type, while a name of
// another type gives a warning and null, so the setter changes nothing.
Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, const char* op) {
    auto [it, inserted] = params_.try_emplace(std::string(name));
    if (inserted) {
        it->second.type = type;
    } else if (it->second.type != type) {
        Log::warning(std::string("Animator on '") + gameObject().name() + "': " + op + " on parameter '" +
                     std::string(name) + "', which is a " + typeName(it->second.type) + " parameter");
        return nullptr;
    }
    return &it->second;
}

// The getters' lookup creates nothing and logs nothing; a missing name and a wrong type both give
// null, which they turn into 0 or false.
const Animator::Param* Animator::findParam(std::string_view name, AnimatorParameterType type) const {
    auto it = params_.find(std::string(name));
    return it != params_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Param* p = param(name, AnimatorParameterType::Float, "setFloat")) p->f = value;
}

// With dampTime 0.1 and deltaTime 0.02 one call closes 0.02 / 0.12, a sixth of the gap. Damping
// with a zero deltaTime leaves the value alone.
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param* p = param(name, AnimatorParameterType::Float, "setFloat");
    if (p == nullptr) return;
    if (dampTime <= 0.0f) {
        p->f = value;
    } else if (deltaTime > 0.0f) {
        // A first-order damper: never overshoots, reaches ~63% of the gap after dampTime.
        p->f += (value - p->f) * (deltaTime / (dampTime + deltaTime));
    }
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = findParam(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Param* p = param(name, AnimatorParameterType::Int, "setInteger")) p->i = value;
}

int Animator::getInteger(std::string_view name) const {
    const Param* p = findParam(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = param(name, AnimatorParameterType::Bool, "setBool")) p->b = value;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = findParam(name, AnimatorParameterType::Bool);
    return p ? p->b : false;
}

void Animator::setTrigger(std::string_view name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, "setTrigger")) p->b = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, "resetTrigger")) p->b = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = findParam(name, AnimatorParameterType::Trigger);
    return p ? p->b : false;
}

void Animator::addState(AnimatorState state) {
    state.length = std::max(0.0f, state.length);
    states_.push_back(std::move(state));
    // The first state added is the machine's entry state, so the order of addState calls matters.
    if (states_.size() == 1) {
        current_ = states_.front().name;
        stateTime_ = 0.0f;
    }
}

const AnimatorState* Animator::findState(std::string_view name) const {
    for (const AnimatorState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animator::enter(std::string_view state, float normalizedTime, float fade) {
    const AnimatorState* s = findState(state);
    if (s == nullptr) {
        Log::warning(std::string("Animator on '") + gameObject().name() + "': there is no state '" +
                     std::string(state) + "' to play");
        return false;
    }
    // Without a fade the previous name is emptied, so pose() has nothing to blend from. The old
    // name and time must be saved before they are overwritten below.
    previous_ = fade > 0.0f ? current_ : std::string();
    previousTime_ = stateTime_;
    fadeTotal_ = std::max(0.0f, fade);
    current_ = s->name;
    // The start is a fraction of the state's length: 0.5 in a 2 s state starts at 1 s, and
    // negative values start at 0.
    stateTime_ = std::max(0.0f, normalizedTime) * s->length;
    transitionLeft_ = std::max(0.0f, fade);
    return true;
}

void Animator::play(std::string_view state, float normalizedTime) {
    enter(state, normalizedTime, 0.0f);
}

void Animator::crossFade(std::string_view state, float duration) {
    enter(state, 0.0f, duration);
}

// A state that does not loop keeps counting past its end, so 3 s into a 2 s state this gives 1.5.
// A state of zero length gives 0.
float Animator::normalizedTime() const {
    const AnimatorState* s = findState(current_);
    if (s == nullptr || s->length <= 0.0f) return 0.0f;
    return stateTime_ / s->length;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    goalOf(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    goalOf(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::setLookAtWeight(float weight) {
    lookAtWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::takeTransitions() {
    // One transition per frame at most, as a machine evaluates each frame once.
    for (const AnimatorTransition& t : transitions_) {
        // An empty source name matches whatever state is current. The list is tried in order, so
        // an earlier transition wins over a later one.
        if (!t.from.empty() && t.from != current_) continue;
        Param* trigger = nullptr;
        if (!t.trigger.empty()) {
            auto it = params_.find(t.trigger);
            if (it == params_.end() || it->second.type != AnimatorParameterType::Trigger || !it->second.b)
                continue;
            trigger = &it->second;
        }
        if (!t.boolParam.empty() && getBool(t.boolParam) != t.boolValue) continue;
        // A bool-only transition into the state already current would restart it every frame.
        if (trigger == nullptr && t.to == current_) continue;
        // If the target state does not exist, the search goes on and the trigger stays set; a
        // trigger is used up only by a transition that is really taken.
        if (!enter(t.to, 0.0f, t.duration)) continue;
        if (trigger != nullptr) trigger->b = false;
        return;
    }
}

void Animator::runIKPass() {
    ++ikPassCount_;
    for (Component* c : gameObject().getComponents<Component>()) {
        if (!detail::EngineAccess::receives(*c, kHookAnimatorIK)) continue;
        c->onAnimatorIK(0);
        if (!isActiveAndEnabled()) return;  // a hook switched the animator off
    }
}

void Animator::onLateUpdate() {
    // The speed scales the cross-fade as well as the clips: at speed 2 a 0.3 s fade is over in
    // 0.15 s.
    const float dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    takeTransitions();
    if (const AnimatorState* s = findState(current_)) {
        stateTime_ += dt;
        if (s->loop && s->length > 0.0f && stateTime_ >= s->length)
            stateTime_ = std::fmod(stateTime_, s->length);
    }
    transitionLeft_ = std::max(0.0f, transitionLeft_ - dt);
    // The outgoing state keeps moving while it fades instead of freezing at the moment of the
    // switch.
    previousTime_ += dt;
    pose();
    if (ikPass) {
        runIKPass();
        if (isActiveAndEnabled()) solveLimbs();
    }
}

void Animator::setIKLimb(AvatarIKGoal goal, IKLimb limb) {
    Limb& l = limbs_[static_cast<size_t>(goal)];
    l.limb = std::move(limb);
    l.set = true;
    // The new limb may name another node, so its base rotation has to be read again.
    l.hasBase = false;
}

void Animator::solveLimbs() {
    MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
    if (renderer == nullptr) return;
    const Quaternion toLocal = transform().rotation().inverse();
    for (size_t i = 0; i < limbs_.size(); ++i) {
        Limb& l = limbs_[i];
        if (!l.set) continue;
        // The base is read once, before this method first writes to the node; read later, it could
        // already hold the turn made here. A node the renderer does not list keeps the identity.
        if (!l.hasBase) {
            l.base = Quaternion::identity();
            for (const auto& [node, rotation] : renderer->nodeRotations())
                if (node == l.limb.node) l.base = rotation;
            l.hasBase = true;
        }
        const Goal& g = goals_[i];
        const Vector3 joint = transform().position() + transform().rotation() * l.limb.joint;
        // The goal is in world space but the node turns within the object, so the direction is
        // brought into the object's frame before it is compared with the limb's rest direction.
        const Vector3 toGoal = toLocal * (g.position - joint);
        Quaternion turned = l.base;
        // A goal practically on the joint gives no direction to normalize, so the limb stays at
        // its base.
        if (g.positionWeight > 0.0f && toGoal.magnitude() > 1e-4f) {
            const Quaternion aim = Quaternion::fromToRotation(l.limb.rest, toGoal.normalized());
            turned = Quaternion::slerp(l.base, aim, g.positionWeight);
        }
        renderer->setNodeRotation(l.limb.node, turned);
    }
}

void Animator::pose() {
    // A clip's time: wrapped for a looping state, held at the end of one that plays once.
    const auto layer = [this](const std::string& name, float time, float weight) -> ClipPose::Layer {
        const AnimatorState* s = findState(name);
        if (s == nullptr || !s->motion) return {};
        const float length = s->motion->length;
        float t = time;
        // At 2.5 s a 2 s motion is sampled at 0.5 when looping and at 2 when not.
        if (length > 0.0f) t = s->loop ? std::fmod(t, length) : std::min(t, length);
        return {s->motion.get(), t, weight};
    };
    // With 0.1 s left of a 0.3 s fade the previous state weighs a third and the current one two
    // thirds.
    const float fading = transitionLeft_ > 0.0f && fadeTotal_ > 0.0f ? transitionLeft_ / fadeTotal_ : 0.0f;
    const ClipPose::Layer layers[2] = {layer(previous_, previousTime_, fading),
                                       layer(current_, stateTime_, 1.0f - fading)};
    if (layers[0].clip == nullptr && layers[1].clip == nullptr && !posed_) return;
    posed_ = true;
    pose_.apply(transform(), layers);
}

}  // namespace engine
