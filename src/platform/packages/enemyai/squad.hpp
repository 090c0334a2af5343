#pragma once
// Soldiers that fight together: what one of them sees, all of them know. The first member still
// standing leads; the others keep near the leader while nothing is seen.
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace engine::enemyai {

class TacticalSoldier;

class Squad final : public Behaviour {
public:
    void join(TacticalSoldier& soldier);
    /// The squad becomes exactly these soldiers, in this order (the first leads).
    void setMembers(std::vector<Ref<TacticalSoldier>> members) { members_ = std::move(members); }
    const std::vector<Ref<TacticalSoldier>>& members() const { return members_; }
    /// The first member still standing, or null.
    TacticalSoldier* leader() const;
    /// Tells every member that is still standing where the enemy was seen.
    void share(const Vector3& seenAt, const TacticalSoldier* from);
    int standing() const;

private:
    std::vector<Ref<TacticalSoldier>> members_;
};

}  // namespace engine::enemyai
