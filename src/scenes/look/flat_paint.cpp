/*
 * Makes a new material on each call, so recolouring one leaves the others alone.
 */
#include "scenes/look/flat_paint.hpp"

#include <memory>

namespace patrol::prefab {

engine::MaterialPtr paintOf(const std::string& name, engine::Color colour) {
    auto m = std::make_shared<engine::Material>(name);
    m->setColor(colour);
    return m;
}

}  // namespace patrol::prefab
