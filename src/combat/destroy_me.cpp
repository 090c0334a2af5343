/*
 * Reads duration on enabling, so it must be set before.
 */
#include "combat/destroy_me.hpp"

#include "platform/core/world.hpp"

namespace patrol {

void DestroyMe::onEnable() {
    world().destroy(gameObject(), duration);
}

}  // namespace patrol
