/*
 * Passes the configured member list to the squad once, on creation; without a captain nothing
 * happens.
 */
#include "combat/squad_member_setter.hpp"

#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"

namespace patrol {

void SquadMemberSetter::onCreate() {
    if (engine::enemyai::Squad* squad = captain.get()) squad->setMembers(squadMembers);
}

}  // namespace patrol
