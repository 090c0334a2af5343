/*
 * Keeps members in the order they joined and never removes them; each query skips the dead and
 * those whose object is gone.
 */
#include "platform/packages/enemyai/squad.hpp"

#include "platform/packages/enemyai/tactical_soldier.hpp"

namespace engine::enemyai {

void Squad::join(TacticalSoldier& soldier) {
    for (const auto& m : members_) {
        // Joining twice has no effect, so nobody is counted or alerted double.
        if (m.get() == &soldier) return;
    }
    members_.emplace_back(&soldier);
}

// Leadership is not stored: when the leader dies, the next call returns the next one standing in
// joining order.
TacticalSoldier* Squad::leader() const {
    for (const auto& m : members_) {
        if (TacticalSoldier* s = m.get(); s != nullptr && s->state() != TacticalSoldier::State::Dead)
            return s;
    }
    return nullptr;
}

void Squad::share(const Vector3& seenAt, const TacticalSoldier* from) {
    for (const auto& m : members_) {
        TacticalSoldier* s = m.get();
        // The sender is left out, as the sighting came from it; with a null `from` all standing
        // members are told.
        if (s != nullptr && s != from && s->state() != TacticalSoldier::State::Dead) s->alert(seenAt);
    }
}

int Squad::standing() const {
    int n = 0;
    for (const auto& m : members_) {
        if (const TacticalSoldier* s = m.get(); s != nullptr && s->state() != TacticalSoldier::State::Dead)
            ++n;
    }
    return n;
}

}  // namespace engine::enemyai
