/*
 * Cuts the parent link at creation, keeping the world pose.
 */
#include "vehicles/unparent_script.hpp"

#include "platform/core/transform.hpp"

namespace patrol {

void UnparentScript::onCreate() {
    transform().setParent(nullptr, true);
}

}  // namespace patrol
