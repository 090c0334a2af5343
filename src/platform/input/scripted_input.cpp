/*
 * Feeds input staged by code to Input as one more source. Calls between frames only store state or
 * queue events, and sample plays them out. Axes, held keys and the pointer last until changed,
 * while clicks, taps, swipes and fingers pass through their phases one frame at a time. The
 * pointer is written in the order held position, click, swipe, tap, so the later one wins. The
 * object adds itself to the Input on construction and removes itself on destruction, so the world
 * must outlive it.
 */
#include "platform/input/scripted_input.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"

namespace engine {

ScriptedInput::ScriptedInput(World& world) : world_(&world) {
    world_->service<Input>().addSource(*this);
}

ScriptedInput::~ScriptedInput() {
    if (Input* input = world_->findService<Input>()) input->removeSource(*this);
}

void ScriptedInput::setAxis(const std::string& name, float value) {
    if (value == 0.0f) {
        axes_.erase(name);
    } else {
        axes_[name] = value;
    }
}

void ScriptedInput::tap(Vector2 position) {
    pendingTaps_.push_back(position);
}

void ScriptedInput::clickMouse(Vector2 position) {
    pendingClicks_.push_back(position);
}

void ScriptedInput::swipe(Vector2 from, Vector2 to, float seconds) {
    // Replaces a swipe still running. The elapsed time of -1 marks one not yet sampled.
    swipe_ = Swipe{true, from, to, seconds > 0.0f ? seconds : 0.0f, -1.0f};
}

void ScriptedInput::sampleSwipe(InputFrame& frame, float unscaledDeltaTime) {
    if (!swipe_.active) return;
    // The first sample counts as time 0 whatever the frame time. A swipe of 0.1 s at 0.05 s a
    // frame is pressed at the start, half way and the end, then released at the end on the fourth
    // frame.
    swipe_.elapsed = swipe_.elapsed < 0.0f ? 0.0f : swipe_.elapsed + unscaledDeltaTime;
    const bool arrived = swipe_.elapsed > swipe_.seconds + 1e-6f;
    const float t = swipe_.seconds <= 0.0f ? 1.0f : std::min(swipe_.elapsed / swipe_.seconds, 1.0f);
    frame.hasPointer = true;
    frame.pointer = {swipe_.from.x + (swipe_.to.x - swipe_.from.x) * t,
                     swipe_.from.y + (swipe_.to.y - swipe_.from.y) * t};
    frame.pointerButtons[0] = !arrived;
    if (arrived) {
        hasPointer_ = true;  // the pointer stays where the swipe ended
        pointer_ = frame.pointer;
        swipe_.active = false;
    }
}

void ScriptedInput::setPointer(Vector2 position) {
    hasPointer_ = true;
    pointer_ = position;
}

// A lifted finger no longer counts, so its id can come down again before the end is reported.
bool ScriptedInput::fingerDown(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.id == id && !f.lifted; });
}

bool ScriptedInput::touchDown(int id, Vector2 position) {
    if (fingerDown(id)) return false;
    // A finger lifted and not yet reported keeps its slot until its Ended frame.
    fingers_.push_back(Finger{id, position, position});
    return true;
}

// Several moves between frames collapse into one delta, measured from the last reported position.
bool ScriptedInput::touchMove(int id, Vector2 position) {
    for (Finger& f : fingers_) {
        if (f.id != id || f.lifted) continue;
        f.position = position;
        return true;
    }
    return false;
}

bool ScriptedInput::touchUp(int id) {
    for (Finger& f : fingers_) {
        if (f.id != id || f.lifted) continue;
        f.lifted = true;
        return true;
    }
    return false;
}

void ScriptedInput::sampleFingers(InputFrame& frame) {
    // One report a finger id a frame: a finger lifted and put down again before a frame ran ends
    // first and begins again the frame after.
    std::vector<int> reported;
    for (Finger& f : fingers_) {
        if (std::find(reported.begin(), reported.end(), f.id) != reported.end()) continue;
        reported.push_back(f.id);
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A new finger reports its latest position with no delta, even if it moved since coming
        // down.
        if (f.unreported) {
            // Down and lifted between two frames: Began now, Ended the frame after.
            t.phase = TouchPhase::Began;
            f.unreported = false;
        } else {
            t.deltaPosition = f.position - f.reported;
            const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
            t.phase = f.lifted ? TouchPhase::Ended : moved ? TouchPhase::Moved : TouchPhase::Stationary;
            f.ended = f.lifted;
        }
        f.reported = f.position;
        frame.touches.push_back(t);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
}

void ScriptedInput::setPointerButton(int button, bool down) {
    if (button >= 0 && button < 3) pointerButtons_[static_cast<size_t>(button)] = down;
}

void ScriptedInput::sample(InputFrame& frame, float unscaledDeltaTime) {
    for (auto it = holds_.begin(); it != holds_.end();) {
        // Added before the time is counted, so a hold lasts at least one frame; 0.1 s at 0.05 s a
        // frame gives two. The small tolerance below keeps rounding from adding another.
        frame.buttons.insert(it->first);
        Hold& h = it->second;
        h.remaining -= unscaledDeltaTime;
        if (h.oneFrame || h.remaining <= 1e-6f) {
            it = holds_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [name, value] : axes_) frame.axes[name] = value;
    for (size_t k = 0; k < keyFrames_.size(); ++k) {
        if (keyFrames_[k] > 0) {
            frame.keys[k] = true;
            --keyFrames_[k];
        }
    }
    for (size_t k = 0; k < heldKeys_.size(); ++k) frame.keys[k] = frame.keys[k] || heldKeys_[k];
    for (size_t b = 0; b < 3; ++b) frame.pointerButtons[b] = frame.pointerButtons[b] || pointerButtons_[b];
    frame.touches.insert(frame.touches.end(), touches_.begin(), touches_.end());
    touches_.clear();
    frame.text += typed_;
    typed_.clear();
    if (hasPointer_) {
        frame.hasPointer = true;
        frame.pointer = pointer_;
    }
    // Counts 2 for pressed and 1 for released, one click at a time, so two queued clicks take four
    // frames and each shows its own press and release.
    if (activeClick_ == 0 && !pendingClicks_.empty()) {
        clickPosition_ = pendingClicks_.front();
        pendingClicks_.erase(pendingClicks_.begin());
        activeClick_ = 2;
    }
    if (activeClick_ > 0) {
        frame.hasPointer = true;
        frame.pointer = clickPosition_;
        // Set, not merged, so this source reports the release frame as up even when
        // setPointerButton holds the button.
        frame.pointerButtons[0] = activeClick_ == 2;
        // A mouse click holds what the left button is bound to, as the mouse itself does.
        if (activeClick_ == 2)
            for (const auto& b : kPointerButtons)
                if (b.pointerButton == 0) frame.pointerBound[0].emplace(b.button);
        --activeClick_;
    }
    sampleSwipe(frame, unscaledDeltaTime);
    if (activeTap_ == 0 && !pendingTaps_.empty()) {
        tapPosition_ = pendingTaps_.front();
        pendingTaps_.erase(pendingTaps_.begin());
        activeTap_ = 2;
    }
    // A tap is finger 0, Began then Ended. Unlike a click it fills no pointerBound, so it presses
    // the left button without the names bound to it.
    if (activeTap_ > 0) {
        Touch t;
        t.position = tapPosition_;
        t.phase = activeTap_ == 2 ? TouchPhase::Began : TouchPhase::Ended;
        frame.touches.push_back(t);
        frame.hasPointer = true;
        frame.pointer = tapPosition_;
        frame.pointerButtons[0] = activeTap_ == 2;
        --activeTap_;
    }
    sampleFingers(frame);
}

}  // namespace engine
