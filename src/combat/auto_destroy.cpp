/*
 * Schedules the removal once, in onStart, through the world's delayed destroy.
 */
#include "combat/auto_destroy.hpp"

#include "platform/core/world.hpp"

namespace patrol {

void AutoDestroy::onStart() {
    world().destroy(gameObject(), 0.8f);
}

}  // namespace patrol
