/*
 * Stores the points of a line and guards access to them by index: setPosition and getPosition both
 * go through checkIndex, which logs the object's name and the bad index.
 */
#include "platform/render/line_renderer.hpp"

#include <algorithm>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // Clamped before the cast, because a negative count would turn into a huge unsigned size.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

bool LineRenderer::checkIndex(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::error(std::string("LineRenderer on '") + gameObject().name() + "': " + what + " index " +
               std::to_string(index) + " is outside the line of " + std::to_string(positionCount()) +
               " points");
    return false;
}

void LineRenderer::setPosition(int index, const Vector3& position) {
    if (checkIndex(index, "setPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::getPosition(int index) const {
    return checkIndex(index, "getPosition") ? positions_[static_cast<size_t>(index)] : Vector3{};
}

}  // namespace engine
