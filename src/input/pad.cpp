/*
 * Holds a knob within Radi of its starting position and scales its offset to X and Y; a separate
 * pair of calls times the press.
 */
#include "input/pad.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace patrol {

void Pad::onStart() {
    if (topPad) start_ = topPad->position();
}

void Pad::ondrag() {
    const engine::Vector2 pointer = world().service<engine::Input>().mousePosition();
    // Borrowing the start depth makes v.z zero, so only screen distance counts. With Radi 70, 35
    // to the right reads X = 0.5.
    const engine::Vector3 v = engine::Vector3{pointer.x, pointer.y, start_.z} - start_;
    const float m = v.magnitude();
    engine::Vector3 knob;
    if (m <= Radi) {
        knob = {pointer.x, pointer.y, start_.z};
        X = v.x / Radi;
        Y = v.y / Radi;
    } else {
        knob = start_ + (v / m) * Radi;
        X = v.x / m;
        Y = v.y / m;
    }
    if (topPad) topPad->setPosition(knob);
}

void Pad::onrelease() {
    if (topPad) topPad->setPosition(start_);
    X = 0.0f;
    Y = 0.0f;
}

void Pad::StartTimer() {
    pressedAt_ = world().clock().fixedTime;
}

void Pad::StopTimer() {
    releasedAt_ = world().clock().fixedTime;
    triggered = releasedAt_ - pressedAt_ < trigTime;
}

}  // namespace patrol
