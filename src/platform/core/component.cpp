/*
 * Connects a component to its object and world. Routines, timers and changes of the enabled flag
 * are passed on to the World, while messages are handled here: the send methods choose the
 * objects, and deliver looks up the name in each component's message table. All of it goes through
 * gameObject_, so a component must be attached to an object first.
 */
#include "platform/core/component.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::setEnabledInternal(bool on) {
    // Setting the same value again tells the world nothing; on a change, the flag is updated
    // before the world hears of it.
    if (enabled_ == on) return;
    enabled_ = on;
    world().componentEnabledChanged(*this);
}

namespace {
void deliver(const GameObject& o, MessageName name, const MessageArg& arg) {
    const auto& comps = o.components();
    // Receivers may add components; only those present when the message arrived hear it.
    const size_t n = comps.size();
    // The second test guards against a handler that shortens the list.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component& c = *comps[i];
        // Checked just before each call, so a handler can silence later Behaviours by disabling
        // them. Components that are not Behaviours hear messages even when disabled.
        if (!c.isActiveAndEnabled() && dynamic_cast<const Behaviour*>(&c) != nullptr) continue;
        const MessageTable* table = c.messageTable();
        if (table == nullptr) continue;
        if (const auto* entry = table->find(name)) entry->invoke(c, arg);
    }
}
void broadcast(const GameObject& o, MessageName name, const MessageArg& arg) {
    // An inactive object cuts off its whole subtree; otherwise a parent hears the message before
    // its children.
    if (!o.activeInHierarchy()) return;
    deliver(o, name, arg);
    const auto children = o.transform().children();
    for (Transform* c : children) broadcast(c->gameObject(), name, arg);
}
}  // namespace

void Component::sendMessage(MessageName name, MessageArg arg) const {
    if (gameObject_->activeInHierarchy()) deliver(*gameObject_, name, arg);
}

void Component::sendMessageUpwards(MessageName name, MessageArg arg) const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // An inactive object is passed over, but the climb to its parents goes on.
        if (t->gameObject().activeInHierarchy()) deliver(t->gameObject(), name, arg);
    }
}

void Component::broadcastMessage(MessageName name, MessageArg arg) const {
    broadcast(*gameObject_, name, arg);
}

RoutineId Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    world().stopRoutine(*this, id);
}
void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

void Component::addTimer(std::string key, std::function<void()> fn, float delay, float period) {
    world().addTimer(*this, std::move(key), std::move(fn), delay, period);
}
bool Component::hasTimer(const std::string& key) const {
    return gameObject_->world().hasTimer(*this, key);
}
void Component::cancelTimers(const std::string& key) {
    world().cancelTimers(*this, key);
}

}  // namespace engine
