#pragma once
// The one base class of every component: lifecycle hooks, ticks, physics callbacks, routines,
// timers and messages. Every hook has an empty default; a component that does not override a
// tick hook is never put on that tick's list (see hookMaskOf).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/message.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

namespace detail {
/// What the world keeps of each component: where it is in its lifecycle and on which tick lists.
struct ComponentState {
    bool created = false;
    bool started = false;
    bool enableCalled = false;  // onEnable delivered and onDisable not yet
    bool destroyRequested = false;
    std::uint32_t hooks = 0;
    int tickIndex[3] = {-1, -1, -1};
    int routineCount = 0;
    int timerCount = 0;
    bool pendingStart = false;
};
struct EngineAccess;
}  // namespace detail

/// Which hooks a component class overrides.
enum Hook : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTrigger = 1u << 3,
    kHookCollision = 1u << 4,
    kHookAnimatorIK = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    /// True while the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabledSelf() const { return enabled_; }

    // --- Lifecycle -------------------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- Ticks (opt-in by overriding) ------------------------------------------------------
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}

    // --- Physics callbacks -----------------------------------------------------------------
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // --- Animation -------------------------------------------------------------------------
    virtual void onAnimatorIK(int /*layer*/) {}

    // --- Messages --------------------------------------------------------------------------
    /// The handlers this class declares; none by default.
    virtual const MessageTable* messageTable() const { return nullptr; }
    void sendMessage(MessageName name, MessageArg arg = {}) const;
    void sendMessageUpwards(MessageName name, MessageArg arg = {}) const;
    void broadcastMessage(MessageName name, MessageArg arg = {}) const;

    // --- Routines and timers ---------------------------------------------------------------
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    static WaitAwaiter wait(float scaledSeconds) { return {WakeKind::Scaled, scaledSeconds, {}}; }
    static WaitAwaiter waitRealtime(float seconds) { return {WakeKind::Realtime, seconds, {}}; }
    static WaitAwaiter nextFrame() { return {WakeKind::NextFrame, 0.0, {}}; }
    static WaitAwaiter until(std::function<bool()> condition) {
        return {WakeKind::Until, 0.0, std::move(condition)};
    }

    /// Calls fn once after `delay` scaled seconds.
    template <class T>
    void invoke(void (T::*fn)(), float delay) {
        addTimer(
            keyOf(fn), [this, fn] { (static_cast<T*>(this)->*fn)(); }, delay, -1.0f);
    }
    /// Calls fn after `first` scaled seconds, then every `period` seconds.
    template <class T>
    void repeat(void (T::*fn)(), float first, float period) {
        addTimer(
            keyOf(fn), [this, fn] { (static_cast<T*>(this)->*fn)(); }, first, period);
    }
    template <class T>
    bool isInvoking(void (T::*fn)()) const {
        return hasTimer(keyOf(fn));
    }
    template <class T>
    void cancelInvoke(void (T::*fn)()) {
        cancelTimers(keyOf(fn));
    }
    /// Cancels every pending one-shot and repeating timer of this component.
    void cancelRepeats() { cancelTimers({}); }

protected:
    bool enabled_ = true;
    void setEnabledInternal(bool on);

private:
    // Engine bookkeeping, kept by GameObject and World; the engine's systems read it through
    // detail::EngineAccess.
    friend class GameObject;
    friend class World;
    friend struct detail::EngineAccess;
    detail::ComponentState& engineState() { return state_; }
    void attach(GameObject* owner, std::uint32_t hooks) {
        gameObject_ = owner;
        state_.hooks = hooks;
    }

    template <class F>
    static std::string keyOf(F fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }
    void addTimer(std::string key, std::function<void()> fn, float delay, float period);
    bool hasTimer(const std::string& key) const;
    void cancelTimers(const std::string& key);

    GameObject* gameObject_ = nullptr;  // the owner; outlives its components
    detail::ComponentState state_;
};

namespace detail {
/// Read-only access to a component's engine state, for the engine's own systems (physics
/// callbacks, the animator's IK pass) and its tests; game code has no use for it.
struct EngineAccess {
    static const ComponentState& state(const Component& c) { return c.state_; }
    /// True when `c` overrides one of the hooks in `hook` and is enabled on an active object.
    static bool receives(const Component& c, std::uint32_t hook) {
        return (c.state_.hooks & hook) != 0 && c.state_.enableCalled;
    }
};
}  // namespace detail

/// A component with a public enabled flag.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { setEnabledInternal(on); }
};

/// The hooks that T overrides, found at compile time.
template <class T>
constexpr std::uint32_t hookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>)
        mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    using TriggerFn = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerFn> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), TriggerFn> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), TriggerFn>)
        mask |= kHookTrigger;
    using CollisionFn = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), CollisionFn> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), CollisionFn> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), CollisionFn>)
        mask |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::onAnimatorIK), void (Component::*)(int)>)
        mask |= kHookAnimatorIK;
    return mask;
}

}  // namespace engine
