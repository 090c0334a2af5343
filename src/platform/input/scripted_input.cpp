#include "platform/input/scripted_input.hpp"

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

void ScriptedInput::setPointer(Vector2 position) {
    hasPointer_ = true;
    pointer_ = position;
}

void ScriptedInput::sample(InputFrame& frame, float unscaledDeltaTime) {
    for (auto it = holds_.begin(); it != holds_.end();) {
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
    frame.text += typed_;
    typed_.clear();
    if (hasPointer_) {
        frame.hasPointer = true;
        frame.pointer = pointer_;
    }
    if (activeClick_ == 0 && !pendingClicks_.empty()) {
        clickPosition_ = pendingClicks_.front();
        pendingClicks_.erase(pendingClicks_.begin());
        activeClick_ = 2;
    }
    if (activeClick_ > 0) {
        frame.hasPointer = true;
        frame.pointer = clickPosition_;
        frame.pointerButtons[0] = activeClick_ == 2;
        // A mouse click holds what the left button is bound to, as the mouse itself does.
        if (activeClick_ == 2)
            for (const auto& b : kPointerButtons)
                if (b.pointerButton == 0) frame.pointerBound[0].emplace(b.button);
        --activeClick_;
    }
    if (activeTap_ == 0 && !pendingTaps_.empty()) {
        tapPosition_ = pendingTaps_.front();
        pendingTaps_.erase(pendingTaps_.begin());
        activeTap_ = 2;
    }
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
}

}  // namespace engine
