/*
 * Gathers device events between frames and turns them into one InputFrame when sampled. The event
 * methods update what is held and also latch presses, motion, wheel clicks and text; sample()
 * reports these and then clears the latches, while held state and the pointer position carry over.
 * Because sampling consumes the latches, it should run once per frame. Fingers stay listed from
 * their press until the sample that reports them as Ended.
 */
#include "platform/backends/desktop/detail/desktop_input.hpp"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

void DesktopInput::keyChanged(DeviceKey k, bool down) {
    const auto i = static_cast<size_t>(k);
    if (i >= keys_.size()) return;
    keys_[i] = down;
    // The latch outlives a release that arrives before the next sample; key() reads either array.
    if (down) keyTaps_[i] = true;
}

void DesktopInput::mouseButtonChanged(int button, bool down) {
    if (button < 0 || button > 2) return;
    const auto i = static_cast<size_t>(button);
    buttons_[i] = down;
    if (down) buttonTaps_[i] = true;
}

void DesktopInput::mouseMoved(Vector2 position, Vector2 motion) {
    hasPointer_ = true;
    pointer_ = position;
    const auto look = static_cast<size_t>(kLookPointerButton);
    // Motion adds up over all events since the last sample. The tap latch keeps motion counting
    // even if the right button has already been released.
    if (cursorLocked_ || buttons_[look] || buttonTaps_[look]) motion_ = motion_ + motion;
}

DesktopInput::Finger* DesktopInput::finger(std::int64_t device) {
    // Lifted fingers are skipped, so a device id that returns before the next sample starts a new
    // touch instead of reviving the old one.
    for (Finger& f : fingers_)
        if (f.device == device && !f.lifted) return &f;
    return nullptr;
}

void DesktopInput::fingerDown(std::int64_t device, Vector2 position) {
    if (Finger* f = finger(device)) {  // a missed lift: treat the press as a move
        f->position = position;
        return;
    }
    // With ids 0 and 2 in use, the new finger gets 1. A lifted finger holds its id until its end
    // has been reported.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({device, id, position, position, true, false, false});
}

void DesktopInput::fingerMoved(std::int64_t device, Vector2 position) {
    if (Finger* f = finger(device)) f->position = position;
}

void DesktopInput::fingerUp(std::int64_t device, Vector2 position) {
    if (Finger* f = finger(device)) {
        f->position = position;
        f->lifted = true;
    }
}

// Fingers are marked lifted instead of erased so that their Ended phase still goes out. Tap
// latches stay, so a press just before this call still reads for one frame.
void DesktopInput::releaseAll() {
    keys_.fill(false);
    buttons_.fill(false);
    for (Finger& f : fingers_) f.lifted = true;
}

void DesktopInput::sample(InputFrame& frame, float /*unscaledDeltaTime*/) {
    const auto axis = [&](DeviceKey neg1, DeviceKey neg2, DeviceKey pos1, DeviceKey pos2) {
        return (key(pos1) || key(pos2) ? 1.0f : 0.0f) - (key(neg1) || key(neg2) ? 1.0f : 0.0f);
    };
    const bool flying = layout_ == KeyLayout::Helicopter;
    if (flying) {
        for (const auto& b : kHeliKeyAxes) {
            const float value = (key(b.plus) ? 1.0f : 0.0f) - (key(b.minus) ? 1.0f : 0.0f);
            float& v = frame.axes[std::string(b.axis)];
            if (std::fabs(value) > std::fabs(v)) v = value;
        }
    } else {
        const float horizontal = axis(DeviceKey::A, DeviceKey::Left, DeviceKey::D, DeviceKey::Right);
        const float vertical = axis(DeviceKey::S, DeviceKey::Down, DeviceKey::W, DeviceKey::Up);
        // Zero is not written, so idle keys leave a value already in the frame alone.
        if (horizontal != 0.0f) frame.axes["Horizontal"] = horizontal;
        if (vertical != 0.0f) frame.axes["Vertical"] = vertical;
    }
    // The mouse adds to a lean or a roll the keys hold.
    if (motion_.x != 0.0f) frame.axes["Mouse X"] += motion_.x * kLookPerPixel;
    if (motion_.y != 0.0f) frame.axes["Mouse Y"] += motion_.y * kLookPerPixel;
    motion_ = {};
    // The lookups above can create entries at 0, and opposite inputs can cancel out; both are
    // dropped here.
    std::erase_if(frame.axes, [](const auto& a) { return a.second == 0.0f; });
    if (wheel_ != 0.0f) frame.axes[std::string(engine::kWheelAxis)] = wheel_;
    wheel_ = 0.0f;

    for (const auto& b : kKeyButtons) {
        // Flying, Space and Shift are the lift keys.
        if (flying && (b.key == DeviceKey::Space || b.key == DeviceKey::LeftShift)) continue;
        if (key(b.key)) frame.buttons.emplace(b.button);
    }
    for (const auto& k : kKeyKeys)
        if (key(k.key)) frame.keys[static_cast<size_t>(k.engineKey)] = true;
    for (size_t b = 0; b < 3; ++b) frame.pointerButtons[b] = buttons_[b] || buttonTaps_[b];
    for (const auto& b : kPointerButtons)
        if (frame.pointerButtons[static_cast<size_t>(b.pointerButton)])
            frame.pointerBound[static_cast<size_t>(b.pointerButton)].emplace(b.button);
    frame.hasPointer = hasPointer_;
    frame.pointer = pointer_;
    // Latches may be cleared only after the last key() call above, or quick taps would be lost.
    keyTaps_.fill(false);
    frame.text += typed_;
    typed_.clear();
    buttonTaps_.fill(false);

    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Tested before lifted, so a touch that came and went between samples reads Began now and
        // Ended next time.
        if (f.unreported) {
            t.phase = TouchPhase::Began;
            f.unreported = false;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = f.position - f.reported;
            f.ended = true;
        } else {
            t.deltaPosition = f.position - f.reported;
            t.phase = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f ? TouchPhase::Moved
                                                                             : TouchPhase::Stationary;
        }
        f.reported = f.position;
        frame.touches.push_back(t);
    }
    // Frees the finger's id for the next press.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
}

}  // namespace engine::desktop
