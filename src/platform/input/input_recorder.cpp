/*
 * Turns the merged frames into script text by comparing each with the state the text already
 * implies. A frame with no change only raises a counter, and flushFrames writes that count before
 * any later line, so the lines keep their order in time. take hands over the text and empties it,
 * while the remembered state lives on, so successive pieces join into one script.
 */
#include "platform/input/input_recorder.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/world.hpp"

namespace engine {

// An empty text is quoted too, or the word would vanish from its line.
std::string scriptWord(const std::string& text) {
    if (text.find_first_of(" \t") == std::string::npos && !text.empty()) return text;
    return "\"" + text + "\"";
}

std::string scriptNumber(float v) {
    // Nine significant digits read back as the same float.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Counting the starting frame as already checked keeps take from writing a hash before a frame has
// run.
InputRecorder::InputRecorder(World& world)
    : world_(&world), firstFrame_(world.clock().frameCount), lastCheckpoint_(firstFrame_) {
    world_->service<Input>().addObserver(*this);
    world_->addFrameSystem(*this, FrameSlot::Preferences);
}

InputRecorder::~InputRecorder() {
    world_->removeFrameSystem(*this);
    if (Input* input = world_->findService<Input>()) input->removeObserver(*this);
}

// An interval of 0 stops the periodic lines, but with a hash set take can still write one.
void InputRecorder::setCheckpoints(long frames, std::function<std::uint64_t()> hash) {
    checkpointEvery_ = frames;
    hash_ = std::move(hash);
}

void InputRecorder::clicked(const std::string& path) {
    if (inFrame_) return;
    flushFrames();
    line("click " + scriptWord(path));
}

std::string InputRecorder::take(bool checkpointNow) {
    flushFrames();
    if (checkpointNow) checkpoint(world_->clock().frameCount);
    return std::exchange(out_, {});
}

void InputRecorder::flushFrames() {
    if (pendingFrames_ > 0) line("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

// sampled and take can ask for the same frame, and the second request is dropped.
void InputRecorder::checkpoint(std::uint64_t frame) {
    if (!hash_ || frame == lastCheckpoint_) return;
    lastCheckpoint_ = frame;
    char text[64];
    std::snprintf(text, sizeof text, "expect-hash %" PRIu64 " %016" PRIx64, frame, hash_());
    line(text);
}

void InputRecorder::sampled(const InputFrame& frame, float unscaledDeltaTime) {
    inFrame_ = true;
    // The world as the frames before this one left it: a checkpoint, when one is due.
    const std::uint64_t before = world_->clock().frameCount - 1;
    // Started at frame 100 with an interval of 60, the hash lines fall on 160 and 220. The flush
    // puts each behind the frames it covers and ahead of this frame's changes.
    if (checkpointEvery_ > 0 && before > firstFrame_ &&
        (before - firstFrame_) % static_cast<std::uint64_t>(checkpointEvery_) == 0) {
        flushFrames();
        checkpoint(before);
    }

    std::vector<std::string> changes;
    for (auto it = axes_.begin(); it != axes_.end();) {
        const auto now = frame.axes.find(it->first);
        // Zero and absent count as the same, so an axis is written as 0 once and then forgotten.
        if (now == frame.axes.end() || now->second == 0.0f) {
            changes.push_back("axis " + scriptWord(it->first) + " 0");
            it = axes_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [name, value] : frame.axes) {
        if (value == 0.0f) continue;
        const auto was = axes_.find(name);
        if (was != axes_.end() && was->second == value) continue;
        axes_[name] = value;
        changes.push_back("axis " + scriptWord(name) + " " + scriptNumber(value));
    }
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if (frame.buttons.count(*it) == 0) {
            changes.push_back("button-up " + scriptWord(*it));
            it = buttons_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& b : frame.buttons) {
        // An ignored button is not added to buttons_, so its release goes unwritten too.
        if (ignored_.count(b) != 0 || !buttons_.insert(b).second) continue;
        changes.push_back("button-down " + scriptWord(b));
    }
    for (size_t k = 0; k < keys_.size(); ++k) {
        if (keys_[k] == frame.keys[k]) continue;
        keys_[k] = frame.keys[k];
        changes.push_back(std::string(keys_[k] ? "key-down " : "key-up ") +
                          std::string(keyName(static_cast<Key>(k))));
    }
    // No source held the pointer: it stays where the last frame left it (a touch may have moved
    // it), so the replay must not hold it either.
    if (!frame.hasPointer && hasPointer_) {
        hasPointer_ = false;
        changes.emplace_back("pointer-off");
    }
    // A pointer that returns after pointer-off is written even at its old position.
    if (frame.hasPointer &&
        (!hasPointer_ || frame.pointer.x != pointer_.x || frame.pointer.y != pointer_.y)) {
        hasPointer_ = true;
        pointer_ = frame.pointer;
        changes.push_back("pointer " + scriptNumber(pointer_.x) + " " + scriptNumber(pointer_.y));
    }
    for (size_t b = 0; b < 3; ++b) {
        if (pointerButtons_[b] == frame.pointerButtons[b]) continue;
        pointerButtons_[b] = frame.pointerButtons[b];
        changes.push_back(std::string(pointerButtons_[b] ? "pointer-down " : "pointer-up ") +
                          std::to_string(b));
    }
    // Touches are events with their own deltas, not held state, so they are written every frame,
    // stationary ones too.
    for (const Touch& t : frame.touches) {
        changes.push_back("touch " + std::to_string(t.fingerId) + " " + std::string(touchPhaseName(t.phase)) +
                          " " + scriptNumber(t.position.x) + " " + scriptNumber(t.position.y) + " " +
                          scriptNumber(t.deltaPosition.x) + " " + scriptNumber(t.deltaPosition.y));
    }
    if (!frame.text.empty()) changes.push_back("type " + frame.text);

    const bool fixedStep = unscaledDeltaTime == world_->frameTime();
    if (changes.empty() && fixedStep) {
        ++pendingFrames_;
        return;
    }
    flushFrames();
    for (const std::string& c : changes) line(c);
    // The change lines belong to this frame, so it opens the new count: a press followed by four
    // idle frames gives the press, then "frames 5". A frame with its own time gets its line at
    // once and stays out of the count.
    if (fixedStep) {
        pendingFrames_ = 1;
    } else {
        line("frame-time " + scriptNumber(unscaledDeltaTime));
    }
}

}  // namespace engine
