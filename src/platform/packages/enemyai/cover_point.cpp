/*
 * Records the holder in a single reference; claim() replaces it without asking isFree(), so that
 * check belongs to the caller.
 */
#include "platform/packages/enemyai/cover_point.hpp"

#include "platform/packages/enemyai/tactical_soldier.hpp"

namespace engine::enemyai {

bool CoverPoint::heldBy(const TacticalSoldier& soldier) const {
    return occupant_.get() == &soldier;
}

void CoverPoint::claim(TacticalSoldier& soldier) {
    occupant_ = &soldier;
}

void CoverPoint::release(const TacticalSoldier& soldier) {
    // A soldier that no longer holds the point must not free it for the present holder.
    if (heldBy(soldier)) occupant_ = {};
}

}  // namespace engine::enemyai
