#pragma once
#include "platform/math/vector2.hpp"

namespace engine {

/// What a pointer event carries.
struct PointerEvent {
    Vector2 position;
    Vector2 delta;
    int pointerId = 0;
};

/// Implemented by components that follow presses and drags on their element (thumb pads).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

}  // namespace engine
